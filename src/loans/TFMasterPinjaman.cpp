/*
 * Shows the loan accounts in a browse grid and runs the edit, delete and export actions on its
 * current row. The constructor describes the columns and passes the three handlers to the base
 * list, while statement() supplies the select list and the joins, under aliases that match the
 * columns' field names. sektor() and kStt feed both sides, so a column and its selected value come
 * from one expression. The edit and delete handlers read the current row through nilai() and stop
 * when it is empty; deletion is decided by PembukaanPinjaman.
 */
#include "loans/TFMasterPinjaman.h"
#include "app/TFUtama.h"
#include "app/dm.h"
#include "loans/PembukaanPinjaman.h"
#include "loans/TFTambahAcPinjaman.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/Modal.h"
#include "platform/export/Export.h"

namespace {
// The expr must use the table aliases a, b and p from the from clause of statement(), because the
// field name is only an alias in its select list.
PickColumn kolom(const char *field, const char *title, int width, const QString &expr,
                 PickFormat f = PickFormat::Text, bool visible = true) {
    return kolomPinjaman(QLatin1String(field), QLatin1String(title), width, expr, f, visible);
}

// Spreads the outstanding principal over the sector columns: a loan in sector 3 with 500
// outstanding gives 0, 0, 500, 0, 0, 0. A sector that is null or outside 1 to 6 gives 0 in all
// six, so their sum can be less than baki_debet.
QString sektor(int n) {
    return QStringLiteral("(case when a.sektor_ekonomi_id = %1 then a.baki_debet else 0 end)").arg(n);
}

// A jab_id that is null or not listed falls to the else branch and shows as empty text.
const QString kStt = QStringLiteral("(case b.jab_id when 1 then 'ANGG' when 2 then '--' when 3 then 'AKL' else '' end)");
}  // namespace

TFMasterPinjaman::TFMasterPinjaman(QWidget *parent) : TFlistPinjamanAll(parent) {
    setObjectName(QStringLiteral("FMasterPinjaman"));
    setWindowTitle(QStringLiteral("Master Pinjaman"));
    setModal(false);
    const auto L = [](const char *s) { return QLatin1String(s); };
    // The hidden NOREK_PINJ column carries the full account number as the row's key and for
    // btnHapusClick. The two columns after it show its parts: "0101.00012" gives "0101" and
    // "00012".
    QList<PickColumn> cols{kolom("NOREK_PINJ", "NOREK_PINJ", 10, L("a.norek_pinj"), PickFormat::Text, false),
                           kolom("JNS_PINJ", "PINJAMAN\nJENIS", 5, L("left(a.norek_pinj, 4)")),
                           kolom("NOREK", "PINJAMAN\nNOREK", 6, L("right(a.norek_pinj, 5)")),
                           kolom("TGL_BUKA", "TGL PJM", 10, L("a.TGL_BUKA"), PickFormat::Date),
                           kolom("tgl_jtempo", "TGL JT", 10, L("a.tgl_jtempo"), PickFormat::Date),
                           kolom("anggota_id", "NO\nREG.", 7, L("a.anggota_id")),
                           kolom("nama", "NAMA", 25, L("b.nama")),
                           kolom("alamat", "ALAMAT", 30, L("b.alamat")),
                           kolom("JAMINAN_LAIN", "JAMINAN", 20, L("a.jaminan_lain")),
                           kolom("PLAFON", "PLATFOND", 12, L("a.plafon"), PickFormat::Amount),
                           kolom("jw", "JW", 4, L("a.jw"), PickFormat::Number),
                           kolom("bunga_bln", "BNG", 7, L("a.bunga_bln")),
                           kolom("FL_M", "FL/M", 4, L("p.jns_pinj"))};
    // The titles stand in the order of the sector ids, with index i - 1 for sector i, so a new or
    // moved title must keep step with sektor() and with both loops to 6.
    const char *sektorJudul[] = {"PERTANIAN", "PETERNAKAN", "PERDAGANGAN", "H. INDUSTRI", "JASA", "LAINNYA"};
    for (int i = 1; i <= 6; ++i) {
        PickColumn c = kolom("SE", sektorJudul[i - 1], 12, sektor(i), PickFormat::Amount);
        // The field is set again because kolom() takes a fixed name; it must equal the alias SE1
        // to SE6 that statement() gives the same expression.
        c.field = QStringLiteral("SE%1").arg(i);
        cols << c;
    }
    cols << kolom("baki_debet", "BAKI\nDEBET", 12, L("a.baki_debet"), PickFormat::Amount)
         << kolom("Pokok_byr", "BAYAR\nPOKOK", 12, L("a.pokok_byr"), PickFormat::Amount)
         << kolom("bunga_byr", "BAYAR\nBUNGA", 12, L("a.bunga_byr"), PickFormat::Amount)
         << kolom("ao", "ACC.\nOFFICER", 12, L("a.ao"))
         << kolom("tungg_bunga", "TGK BUNGA", 12, L("a.tungg_bunga"), PickFormat::Amount)
         << kolom("tungg_pokok", "TGK POKOK", 12, L("a.tungg_pokok"), PickFormat::Amount)
         << kolom("STT", "STT", 5, kStt);
    setColumns(cols);
    setStartSort(QStringLiteral("nama"));
    setKeyField(QStringLiteral("NOREK_PINJ"));
    setReturnFields(QStringLiteral("NOREK_PINJ"), QStringLiteral("nama"), QStringLiteral("alamat"));
    SearchOnShow = true;
    setMasterActions({[this] { btnEditClick(); }, [this] { btnHapusClick(); }, [this] { btnExportClick(); }});
}

TFlist::Statement TFMasterPinjaman::statement() const {
    QString sel = QStringLiteral("select a.norek_pinj as NOREK_PINJ, left(a.norek_pinj, 4) as JNS_PINJ,"
                                 " right(a.norek_pinj, 5) as NOREK, a.TGL_BUKA, a.tgl_jtempo, a.anggota_id, b.nama,"
                                 " b.alamat, a.jaminan_lain as JAMINAN_LAIN, a.plafon as PLAFON, a.jw,"
                                 " a.bunga_bln, p.jns_pinj as FL_M");
    for (int i = 1; i <= 6; ++i) sel += QStringLiteral(", %1 as SE%2").arg(sektor(i)).arg(i);
    sel += QStringLiteral(", a.baki_debet, a.pokok_byr as Pokok_byr, a.bunga_byr, a.ao, a.tungg_bunga, a.tungg_pokok, ")
           + kStt + QStringLiteral(" as STT");
    // The inner join drops a loan whose member row is missing, while the left join keeps one
    // without a product row and leaves its FL_M null. The product is found by the first two
    // characters of the account number. "where 1=1" lets further conditions follow with a plain
    // "and".
    return {sel, QStringLiteral("from tp_pinj_m a join tm_anggota b on b.anggota_id = a.anggota_id"
                                " left join tm_produk p on p.produk_id = left(a.norek_pinj, 2) where 1=1")};
}

void TFMasterPinjaman::btnEditClick() {
    TFUtama *u = FUtama();
    if (!u || !u->BolehEditPinjaman) {
        Dialogs::warning(QStringLiteral("Anda Tidak Mempunyai Hak Akses Untuk Menu Edit Pinjaman ..!"));
        return;
    }
    const QString norek = nilai(QStringLiteral("NOREK"));
    if (norek.isEmpty()) return;
    u->ModeForm = QStringLiteral("Edit");
    TFEditAcPinjaman f(this);
    // Joins the first four characters and a dot as the prefix, with the last five as the serial:
    // "0101." and "00012".
    f.form->setRekening(nilai(QStringLiteral("JNS_PINJ")) + '.', norek);
    Modal::runModal(&f);
}

void TFMasterPinjaman::btnHapusClick() {
    const QString norek = nilai(QStringLiteral("NOREK_PINJ"));
    if (norek.isEmpty()) return;
    PembukaanPinjaman r(Dmodul()->dbVyx());
    bool jadwal = false;
    // A failed read ends the action here; otherwise jadwal would still be false and the account
    // would seem to have no schedule.
    if (!jagaDb([&] { jadwal = r.adaJadwal(norek); })) return;
    if (jadwal) {
        Dialogs::warning(PembukaanPinjaman::pesanTidakDapatHapus());
        return;
    }
    if (!Dialogs::confirm(PembukaanPinjaman::pertanyaanHapus(norek))) return;
    jagaDb([&] {
        // Checked again on the locked row: a disbursement may have come between.
        if (auto m = r.hapus(norek)) Dialogs::warning(*m);
        else RefreshGrid();
    });
}

void TFMasterPinjaman::btnExportClick() {
    Export::exportModel(this, Qlist, QStringLiteral("MasterPinjaman"));
}
