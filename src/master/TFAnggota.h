#pragma once
// "Master Anggota": members are registered, edited and deleted here, with
// their photo, and the member register is printed from here. The checks,
// the statements and the photo rules are in AnggotaRules.
#include <QByteArray>
#include <QSize>
#include <functional>
#include <optional>
#include "master/AnggotaRules.h"
#include "master/TFEditWindow.h"

class DatePicker;
class LookupCombo;
class PagedQueryModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SqlRowsModel;

class TFAnggota : public TFEditWindow {
    Q_OBJECT
public:
    explicit TFAnggota(QWidget *parent = nullptr);

    // The picture file chosen in "Buka File Gambar"; empty: none. Tests put
    // their own in place of the file dialog.
    using FileChooser = std::function<QString(QWidget *parent)>;
    static void setFileChooser(FileChooser chooser);

    // Entry fields.
    QLineEdit *dbAnggota_id = nullptr;      // "Nomor Registrasi"; F1 or its button: TFlistAnggota
    QToolButton *btnAnggota_id = nullptr;
    DatePicker *dbTahun = nullptr;           // "Tahun Registrasi"
    QLineEdit *dbNama = nullptr;
    QLineEdit *dbAlamat = nullptr;
    QLineEdit *dbTempatLahir = nullptr;
    DatePicker *dbTglLahir = nullptr;
    QComboBox *dbIdentitas_id = nullptr;
    QLineEdit *dbNo_identitas = nullptr;
    QComboBox *dbJK = nullptr;
    LookupCombo *dbAgama_id = nullptr;
    QLabel *dbAgama = nullptr;
    LookupCombo *dbArea_id = nullptr;
    QLabel *dbArea = nullptr;
    LookupCombo *dbJab_id = nullptr;
    QLabel *dbJab = nullptr;
    QLineEdit *dbNo_telp = nullptr;
    QGroupBox *grpFoto = nullptr;
    QLabel *imgFotoAnggota = nullptr;
    QPushButton *btnOpenPicture = nullptr;     // "Buka File Gambar"
    QPushButton *btnDeletePicture = nullptr;   // "Hapus File Gambar"
    QPushButton *btnCetak = nullptr;           // "F8 - &Cetak"
    QPushButton *btnHapusTampil = nullptr;     // "&Hapus Tampil" (btnHapus is "&Hapus 1 Data")

    PagedQueryModel *QAnggota = nullptr;       // the grid's rows, on dbMydac
    SqlRowsModel *QAgama = nullptr;
    SqlRowsModel *QArea = nullptr;
    SqlRowsModel *QJabatan = nullptr;

    // Handlers.
    void FormShow();
    void Awal();
    void RefreshGrid();
    void dbAnggota_idCustomDlg();
    void dbAnggota_idKeyDown();
    void wwDBGrid1DblClick();
    void dbAgama_idCloseUp();
    void dbArea_idCloseUp();
    void dbJab_idCloseUp();
    void dbTahunKeyDown();
    void btnSimpanClick();
    void btnHapusClick();
    void btnHapusTampilClick();
    void btnOpenPictureClick();
    void btnDeletePictureClick();
    void EditFoto();
    void btnCetakClick();
    void FormClose();

    // The member on screen, and the photo chosen but not yet stored.
    const QString &anggotaLayar() const { return anggotaLayar_; }
    bool fotoTertunda() const { return pendingFoto_.has_value(); }
    bool adaFoto() const;   // whether the picture shows a photo

    // The fields as a member, and a member into the fields.
    Anggota fields() const;
    void setFields(const Anggota &a);

protected:

private:
    // Builds the widgets (TFAnggotaLayout.cpp).
    void buatTampilan();
    static const QSize kFoto;   // the photo's size on screen
    void kosongkanIsian();
    void tampilFoto(const QByteArray &jpeg);
    void focusField(AnggotaRules::Field f);
    bool superUser();

    QString anggotaLayar_;
    std::optional<QByteArray> pendingFoto_;
    QString pendingFile_;
};
