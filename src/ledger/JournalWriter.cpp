#include "ledger/JournalWriter.h"
#include "app/TFUtama.h"
#include "app/Umum.h"
#include "app/dm.h"
#include "platform/Db.h"

namespace {

int tahunKerja() {
    if (FUtama() && FUtama()->tglTransaksi().isValid()) return FUtama()->tglTransaksi().year();
    return QDate::currentDate().year();
}

QString namaUser() { return Dmodul() ? Dmodul()->UserName : QString(); }

// A null QString binds as NULL; the text columns of a line take ''.
QVariant teks(const QString &s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// Every column of a line, in the table's order.
const char *kInsert =
    "INSERT INTO tjurnal (Jns_Jurnal, Tanggal, No_bukti, Row_id, Tgl_validasi, Tahun, Keterangan,"
    " Kode_perk, Nama_perk, Debet, Kredit, Pst, Tgl_Edit, User, Sandi_Trans_Id, Norek_Simp,"
    " Norek_Pinj, Norek_Dep, Status_Val, Status_Replikasi, Status_AB)"
    " VALUES (?, ?, ?, ?, ?, ?, ?, ?,"
    " IFNULL((SELECT p.nama_perk FROM mperkiraan p WHERE p.tahun = ? AND p.kode_perk = ?), ''),"
    " ?, ?, 0, ?, ?, ?, ?, ?, ?, '0', '0', '0')";

}  // namespace

JournalWriter::JournalWriter(QSqlDatabase db, const QString &noBukti, const QDate &tglValidasi,
                             const QString &sandiTransId, Rekening rekening, const QString &norek,
                             int tahunPerkiraan)
    : db_(db), noBukti_(noBukti), tglValidasi_(tglValidasi), sandiTransId_(sandiTransId),
      rekening_(rekening), norek_(norek), tahunPerkiraan_(tahunPerkiraan ? tahunPerkiraan : tahunKerja()),
      tglEdit_(QDateTime::currentDateTime()), user_(namaUser()) {}

int JournalWriter::line(const QString &kodePerk, const Currency &debet, const Currency &kredit, int rowId) {
    int id = rowId > 0 ? rowId : rowId_ + 1;
    auto norek = [&](Rekening r) { return teks(rekening_ == r ? norek_ : QString()); };
    Db::exec(db_, QString::fromLatin1(kInsert),
             {QStringLiteral("JK"), QStringLiteral("0000-00-00"), teks(noBukti_), id, Db::date(tglValidasi_),
              tglValidasi_.isValid() ? tglValidasi_.year() : 0, teks(potongKeterangan(keterangan_)), teks(kodePerk),
              tahunPerkiraan_, teks(kodePerk), Db::money(debet), Db::money(kredit), Db::dateTime(tglEdit_),
              teks(user_), teks(sandiTransId_), norek(Rekening::Tabungan), norek(Rekening::Pinjaman),
              norek(Rekening::SimpBerjangka)});
    rowId_ = id;
    return id;
}

QString JournalWriter::keterangan(const QString &namaSandi, const QString &usaha, const QString &norek,
                                  const QString &namaAnggota) {
    QString k = HurufBesarAwal(namaSandi);
    if (!usaha.isEmpty()) k += ' ' + usaha;
    return k + ' ' + norek + QStringLiteral(" a.n ") + namaAnggota;
}

QString JournalWriter::potongKeterangan(const QString &text) { return text.left(KeteranganWidth); }

QString JournalWriter::namaPerkiraan(QSqlDatabase db, const QString &kodePerk, int tahun) {
    return Db::scalar(db, QStringLiteral("SELECT nama_perk FROM mperkiraan WHERE tahun = ? AND kode_perk = ?"),
                      {tahun, kodePerk})
        .toString();
}

void JournalWriter::insertManual(QSqlDatabase db, const ManualLine &l) {
    QDateTime edit = l.tglEdit.isValid() ? l.tglEdit : QDateTime::currentDateTime();
    Db::exec(db,
             QStringLiteral("INSERT INTO tjurnal (tanggal, tahun, no_bukti, row_id, keterangan, kode_perk,"
                            " nama_perk, debet, kredit, pst, jns_jurnal, tgl_validasi, tgl_edit,"
                            " status_replikasi, user) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 'JU', ?, ?, '0', ?)"),
             {Db::date(l.tanggal), l.tanggal.isValid() ? l.tanggal.year() : 0, teks(l.noBukti), l.rowId,
              teks(potongKeterangan(l.keterangan)), teks(l.kodePerk), teks(l.namaPerk.left(50)),
              Db::money(l.debet), Db::money(l.kredit), Db::date(edit.date()), Db::dateTime(edit),
              teks(l.user.isEmpty() ? namaUser() : l.user)});
}
