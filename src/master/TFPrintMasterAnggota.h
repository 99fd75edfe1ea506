#pragma once
// "Cetak Daftar Anggota": the member register, of every member or of one
// registration year, in the order chosen.
#include <QDialog>
#include "master/AnggotaRules.h"
#include "platform/report/Report.h"

class QCheckBox;
class DatePicker;
class QPushButton;
class QRadioButton;

class TFPrintMasterAnggota : public QDialog {
    Q_OBJECT
public:
    explicit TFPrintMasterAnggota(QWidget *parent = nullptr);

    QCheckBox *cbSemua = nullptr;          // "Cetak Semua"
    DatePicker *dbTahun = nullptr;          // "Tahun Registrasi"
    QRadioButton *rbNomor = nullptr;       // "Nomor Registrasi"
    QRadioButton *rbTanggal = nullptr;     // "Tanggal Registrasi"
    QRadioButton *rbNama = nullptr;        // "Nama"
    QRadioButton *rbAlamat = nullptr;      // "Alamat"
    QPushButton *btnCetak = nullptr;       // "F8 - &Cetak"
    QPushButton *btnKeluar = nullptr;      // "&Keluar"

    AnggotaRules::Urutan urutan() const;
    // The rows the register prints with the settings shown.
    QList<AnggotaRules::BarisDaftar> rows() const;

    // The register's layout (kept here, in code: no file, no designer):
    // landscape, title, company heading, the columns, the page footer.
    static rpt::Layout layout();
    // The report over the rows, with the heading filled.
    static rpt::Report report(const QList<AnggotaRules::BarisDaftar> &rows);

    void cbSemuaClick();
    void btnCetakClick();
};
