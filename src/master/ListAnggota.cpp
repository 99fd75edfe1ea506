/*
 * Builds the SQL and the grid columns of the two member pick lists and handles the keys of their
 * year field. The base class sets up the window, the starting sort and the key field; each list's
 * constructor then chooses its columns and the fields it returns. The statement of each list gives
 * the same rows in two forms, one read from tm_anggota and one through tanggota_trigram, so a
 * change to one form must be made in the other as well. The field names in selectList and
 * memberColumns have to match too.
 */
#include "master/ListAnggota.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
// Any code other than K, NULL included, shows as SIM.
const char *kIdentitas = "case when a.identitas_id = 'K' then 'KTP' else 'SIM' end";
// A subquery instead of a join: a member whose code has no row in tm_agama stays in the list, with
// no name. The area works the same way.
const char *kAgama = "(select ag.agama from tm_agama ag where ag.agama_id = a.agama_id)";
const char *kArea = "(select ar.area from tm_area ar where ar.area_id = a.area_id)";
// An unknown or NULL kind falls to the else and shows blank.
const char *kJenis = "case a.jab_id when 1 then 'ANGGOTA' when 2 then 'TIDAK' when 3 then 'AKL' else '' end";
}  // namespace

ListAnggotaDasar::ListAnggotaDasar(QWidget *owner) : TFlist(owner) {
    setWindowTitle(QStringLiteral("List Anggota"));
    auto *lbl = new QLabel(QStringLiteral("Tahun Reg."), this);
    dbTahun = new DatePicker(this);
    dbTahun->setObjectName(QStringLiteral("dbTahun"));
    dbTahun->setDisplayFormat(QStringLiteral("yyyy"));
    dbTahun->setCalendarPopup(true);
    dbTahun->setDate(QDate::currentDate());
    topBar->insertWidget(0, lbl);
    topBar->insertWidget(1, dbTahun);
    topBar->insertSpacing(2, 16);
    // Without this, eventFilter would not see Enter and Escape before the date field does.
    dbTahun->installEventFilter(this);
    EscTarget = dbTahun;
    // Both names must stay among the fields of selectList and memberColumns.
    setStartSort(QStringLiteral("nama"));
    setKeyField(QStringLiteral("anggota_id"));
}

QString ListAnggotaDasar::selectList(bool withJenisAnggota, const QString &keyAlias) {
    // Only the number and the name follow keyAlias (%4); the other columns are read from a, so
    // every statement built on this needs tm_anggota under that alias.
    QString s = QStringLiteral(
        "%4.anggota_id, %4.nama, a.alamat, a.tgl_buka, a.jab_id, %1 as identitas, a.identitas_id, "
        "a.no_identitas, a.no_telp, a.jk, a.agama_id, a.area_id, %2 as agama, %3 as area")
        .arg(QLatin1String(kIdentitas), QLatin1String(kAgama), QLatin1String(kArea), keyAlias);
    if (withJenisAnggota) s += QStringLiteral(", %1 as jns_angg").arg(QLatin1String(kJenis));
    return s;
}

// The expressions repeat those of selectList, with the same constants for the computed ones. They
// are written over a, which byTrigram also keeps as the alias of tm_anggota, so they hold in both
// forms of the statement.
QList<PickColumn> ListAnggotaDasar::memberColumns(bool jenis) {
    auto col = [](const char *f, const char *title, int w, const QString &expr, PickFormat fmt = PickFormat::Text) {
        PickColumn c;
        c.field = QLatin1String(f);
        c.title = QLatin1String(title);
        c.width = w;
        c.expr = expr;
        c.format = fmt;
        return c;
    };
    // A field that is in the row but not shown in the grid.
    auto hidden = [](const char *f) {
        PickColumn c;
        c.field = QLatin1String(f);
        c.expr = QStringLiteral("a.") + QLatin1String(f);
        c.visible = false;
        return c;
    };
    QList<PickColumn> l;
    // The kind (jns_angg) is a column of this layout only, and selectList returns it only when
    // called with true: the flag given here and the one in statement must agree.
    if (jenis) {
        l << col("anggota_id", "anggota_id", 10, QStringLiteral("a.anggota_id"))
          << col("nama", "NAMA", 24, QStringLiteral("a.nama"))
          << col("alamat", "ALAMAT", 45, QStringLiteral("a.alamat"))
          << col("tgl_buka", "TGL BUKA", 21, QStringLiteral("a.tgl_buka"), PickFormat::Date)
          << col("identitas", "IDENTITAS", 11, QLatin1String(kIdentitas))
          << col("no_identitas", "NO IDENTITAS", 20, QStringLiteral("a.no_identitas"))
          << col("no_telp", "NO. TELP", 15, QStringLiteral("a.no_telp"))
          << col("jk", "JK", 2, QStringLiteral("a.jk"))
          << col("agama", "AGAMA", 15, QLatin1String(kAgama))
          << col("area", "AREA", 39, QLatin1String(kArea))
          << col("jns_angg", "ANGGOTA", 7, QLatin1String(kJenis));
    } else {
        l << col("anggota_id", "NO REG.", 8, QStringLiteral("a.anggota_id"))
          << col("nama", "NAMA", 27, QStringLiteral("a.nama"))
          << col("alamat", "ALAMAT", 43, QStringLiteral("a.alamat"))
          << col("tgl_buka", "TGL REG.", 18, QStringLiteral("a.tgl_buka"), PickFormat::Date)
          << col("identitas", "IDENTITAS", 11, QLatin1String(kIdentitas))
          << col("no_identitas", "NO. IDENTITAS", 30, QStringLiteral("a.no_identitas"))
          << col("no_telp", "NO. TELP", 20, QStringLiteral("a.no_telp"))
          << col("jk", "JK", 2, QStringLiteral("a.jk"))
          << col("agama", "AGAMA", 15, QLatin1String(kAgama))
          << col("area", "AREA", 40, QLatin1String(kArea));
    }
    // The codes behind the names shown, for both layouts.
    l << hidden("jab_id") << hidden("identitas_id") << hidden("agama_id") << hidden("area_id");
    return l;
}

void ListAnggotaDasar::dbTahunKeyDown() {
    jagaDb([&] {
        RefreshGrid();
    });
    // Outside the guarded call, as moving the focus needs no database.
    editCari->setFocus();
}

void ListAnggotaDasar::dbTahunKeyPress() { reject(); }

// Returning true ends the key press here, so the date field does not act on it as well. Return is
// the main key and Enter the one on the keypad; both count. Everything else goes on to TFlist.
bool ListAnggotaDasar::eventFilter(QObject *watched, QEvent *event) {
    if (watched == dbTahun && event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            dbTahunKeyDown();
            return true;
        }
        if (key == Qt::Key_Escape) {
            dbTahunKeyPress();
            return true;
        }
    }
    return TFlist::eventFilter(watched, event);
}

TFlistAnggota::TFlistAnggota(QWidget *owner) : ListAnggotaDasar(owner) {
    setObjectName(QStringLiteral("TFlistAnggota"));
    setColumns(memberColumns(true));
    setReturnFields(QStringLiteral("anggota_id"));
}

TFlist::ByTrigram ListAnggotaDasar::byTrigram(bool withJenisAnggota, const QString &condition) {
    // Every member with a name of three characters or more has its pieces
    // there: the left join finds each one's row, and a count that reads no
    // other column of it leaves tm_anggota out.
    return {QStringLiteral("nama"), QStringLiteral("tanggota_trigram"),
            QStringLiteral("select ") + selectList(withJenisAnggota, QStringLiteral("tg")),
            QStringLiteral("from tanggota_trigram tg left join tm_anggota a on a.anggota_id = tg.anggota_id where ") +
                condition,
            {QStringLiteral("tm_anggota_trigram_ai"), QStringLiteral("tm_anggota_trigram_au"),
             QStringLiteral("tm_anggota_trigram_ad")}};
}

TFlist::Statement TFlistAnggota::statement() const {
    // "where true" lets every member through and still leaves a where clause that further
    // conditions can be joined to with "and".
    return {QStringLiteral("select ") + selectList(true), QStringLiteral("from tm_anggota a where true"),
            QStringLiteral("COUNT(*)"), byTrigram(true, QStringLiteral("true"))};
}

TFlistAnggSimpBerjangka::TFlistAnggSimpBerjangka(QWidget *owner) : ListAnggotaDasar(owner) {
    setObjectName(QStringLiteral("TFlistAnggSimpBerjangka"));
    setColumns(memberColumns(false));
    setReturnFields(QStringLiteral("anggota_id"), QStringLiteral("nama"), QStringLiteral("alamat"));
}

TFlist::Statement TFlistAnggSimpBerjangka::statement() const {
    // The caller's join may give a member several times: the members it lets
    // through are taken once each, by their numbers (a semi-join, which the
    // server does far quicker than a DISTINCT over every column).
    QString kriteria = KriteriaList.trimmed().isEmpty() ? QStringLiteral("where true") : KriteriaList;
    // With no criteria this becomes "in (select a.anggota_id from tm_anggota a where true and
    // true)". The criteria must end in a condition, since "and true" is put right after it. The a
    // inside the brackets hides the outer a.
    const QString chosen = QStringLiteral("in (select a.anggota_id from tm_anggota a ") + kriteria + QStringLiteral(" and true)");
    // The same subquery limits both forms: on a.anggota_id in the plain one, on tg.anggota_id in
    // the one through the name pieces.
    return {QStringLiteral("select ") + selectList(false),
            QStringLiteral("from tm_anggota a where a.anggota_id ") + chosen, QStringLiteral("COUNT(*)"),
            byTrigram(false, QStringLiteral("tg.anggota_id ") + chosen)};
}
