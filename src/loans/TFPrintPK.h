#pragma once
// "Cetak PK" ("Cetak Perjanjian Kredit"): prints the loan application and
// the loan agreement of one loan over the required layout "CetakPK" (the
// program's "Report" folder), "Design PK" opening the layout editor on it.
// The loan is chosen from the list of loans (TFlistPK) by its account; the
// salary, deductions, signatory and planned use are typed. The rules are in
// PerjanjianKredit; nothing is written to the database.
#include <optional>
#include "app/MasterPrint.h"
#include "app/TFlist.h"
#include "loans/PerjanjianKredit.h"

class AmountField;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// The loans for the agreement number: every account with its member,
// newest opening date first.
class TFlistPK : public TFlist {
    Q_OBJECT
public:
    explicit TFlistPK(QWidget *owner = nullptr);

protected:
    Statement statement() const override;
};

class TFPrintPK : public TFMasterPrint {
    Q_OBJECT
public:
    explicit TFPrintPK(QWidget *parent = nullptr);

    QGroupBox *grpSetting = nullptr;          // "Setting Cetak"
    QLineEdit *dbNoPK = nullptr;              // the chosen loan's agreement number
    QToolButton *btnNoPK = nullptr;
    QLabel *lblPinjaman = nullptr;            // the chosen loan's account and member
    AmountField *dbGajiBersih = nullptr, *dbBRI = nullptr, *dbBJatim = nullptr, *dbPotPajak = nullptr,
                *dbDresk = nullptr, *dbSwKopkar = nullptr;
    QLineEdit *dbManager = nullptr, *dbJabatan = nullptr;
    QPlainTextEdit *dbRencanaPenggunaan = nullptr;
    QPushButton *XPButton1 = nullptr;         // "Design PK"

    void FormShow();
    // The list of loans; a chosen loan is read, then dbNoPKExit.
    void dbNoPKClick();
    // After a choice: the signatory proposed from the settings.
    void dbNoPKExit();
    void btnCetakClick();
    void XPButton1Click();

    // The loan chosen, if any.
    const std::optional<PinjamanPK> &pinjaman() const { return pinjaman_; }
    // Chooses the loan of an account (what a choice in the list does).
    void pilihRekening(const QString &norek);

protected:
    void showEvent(QShowEvent *e) override;

private:
    // The typed values; nothing (after the field's message, the focus
    // in it) when an amount is no amount.
    std::optional<IsianPK> isian();
    std::optional<CatatanPK> catatan();
    void fokus(FieldPK f);
    bool muatLayout();
    static bool bolehDesain();
    rpt::Report report_;
    std::optional<PinjamanPK> pinjaman_;
    bool shown_ = false;
};
