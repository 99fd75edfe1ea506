/*
 * Gives the report windows their common steps: choosing a layout, filling the heading and
 * signature labels, fetching rows, and opening the preview or the editor. Heading texts and the
 * design right come from the session, signature texts from the mkonfigurasi record through the
 * data module's connection. A window first loads a layout by one of the three rules, then fills
 * labels and data, then calls pratinjau. Layout faults are caught here and shown to the user,
 * whereas the database calls have no handler, so their errors reach the caller.
 */
#include "app/Laporan.h"
#include "app/Sesi.h"
#include "app/dm.h"
#include "platform/DateFormat.h"
#include "platform/Db.h"
#include "platform/Dialogs.h"
#include "platform/report/Designer.h"
#include "platform/report/LayoutStore.h"
#include "platform/report/Preview.h"
#include <QAbstractButton>
#include <QCoreApplication>
#include <QSqlQuery>

namespace Laporan {

QStringList labelPerusahaan() { return {QStringLiteral("lblGroupPT"), QStringLiteral("ppGroupPT")}; }
// The label names run one step off their contents: isiKop puts AlamatKantor into these and
// KotaTdTgn into the lblAlamat group.
QStringList labelAlamat() { return {QStringLiteral("lblNamaPT"), QStringLiteral("ppNamaPT")}; }
QStringList labelKota() { return {QStringLiteral("lblAlamat"), QStringLiteral("ppAlamat"), QStringLiteral("lblAlamatPT")}; }
QStringList labelKotaTdTgn() { return {QStringLiteral("lblKota_tdtgn"), QStringLiteral("ppKota_tdtgn")}; }
QStringList labelJabatanTdTgn() { return {QStringLiteral("lblJabatan_tdtgn"), QStringLiteral("ppJabatan_tdtgn")}; }
QStringList labelNamaTdTgn() { return {QStringLiteral("lblNama_tdtgn"), QStringLiteral("ppNama_tdtgn")}; }

static void setAll(rpt::Report &r, const QStringList &names, const QString &text) {
    for (const QString &n : names) r.setLabel(n, text);
}

void isiKop(rpt::Report &report, const QStringList &names) {
    const std::shared_ptr<Sesi> u = sesiProgram();
    const QString values[3] = {u->NamaPerusahaan, u->AlamatKantor, u->KotaTdTgn};
    if (!names.isEmpty()) {
        // Names pair with values by position: two names receive NamaPerusahaan and AlamatKantor,
        // and a fourth name would be ignored.
        for (int i = 0; i < 3 && i < names.size(); ++i) report.setLabel(names[i], values[i]);
        return;
    }
    setAll(report, labelPerusahaan(), values[0]);
    setAll(report, labelAlamat(), values[1]);
    setAll(report, labelKota(), values[2]);
}

QStringList kolomKonfigurasi() {
    QStringList out;
    // Without a data module the list is empty, which also makes bacaKonfigurasi return before it
    // uses the connection.
    if (!Dmodul()) return out;
    QSqlQuery q = Db::exec(Dmodul()->dbVyx(),
                           QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                          "WHERE TABLE_SCHEMA = DATABASE() AND LOWER(TABLE_NAME) = 'mkonfigurasi' "
                                          "ORDER BY ORDINAL_POSITION"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

QHash<QString, QString> bacaKonfigurasi(const QStringList &columns) {
    QHash<QString, QString> out;
    // Each requested name gets an entry up front, so unknown columns and a missing record both
    // read as empty text.
    for (const QString &c : columns) out.insert(c, QString());
    // Only names that are columns of the table go into the statement.
    const QStringList existing = kolomKonfigurasi();
    // The two lists run in parallel: select holds the server's spelling, asked the caller's. A
    // request for " nmneraca " can select `NmNeraca` and still be stored under " nmneraca ".
    QStringList select, asked;
    for (const QString &c : columns) {
        for (const QString &e : existing)
            if (e.compare(c.trimmed(), Qt::CaseInsensitive) == 0) {
                QString id = e;
                // Identifiers cannot be bound as values, so a backtick inside the name is doubled
                // to keep the quoting intact.
                id.replace(QLatin1Char('`'), QLatin1String("``"));
                select << QLatin1Char('`') + id + QLatin1Char('`');
                asked << c;
                break;
            }
    }
    if (select.isEmpty()) return out;
    QSqlQuery q = Db::exec(Dmodul()->dbVyx(), QStringLiteral("SELECT %1 FROM mkonfigurasi WHERE idKonfigurasi = 1")
                                                   .arg(select.join(QStringLiteral(", "))));
    if (q.next())
        for (int i = 0; i < asked.size(); ++i) out.insert(asked[i], q.value(i).toString());
    return out;
}

TandaTangan bacaTandaTangan(const QString &kolomJabatan, const QString &kolomNama) {
    // One query fetches all three texts; the lookups below must use the same spellings, because
    // the hash keys are case-sensitive.
    QHash<QString, QString> v = bacaKonfigurasi({QStringLiteral("Kotatdtgn"), kolomJabatan, kolomNama});
    return {v.value(QStringLiteral("Kotatdtgn")), v.value(kolomJabatan), v.value(kolomNama)};
}

QString tempatTanggal(const QString &kota, const QDate &tanggal, const QString &format) {
    return kota + QStringLiteral(", ") + DateFormat::format(tanggal, format);
}

void isiTandaTangan(rpt::Report &report, const QString &kotaTanggal, const QString &jabatan, const QString &nama) {
    setAll(report, labelKotaTdTgn(), kotaTanggal);
    setAll(report, labelJabatanTdTgn(), jabatan);
    setAll(report, labelNamaTdTgn(), nama);
}

void isiTandaTangan(rpt::Report &report, const QDate &tanggal, const QString &kolomJabatan, const QString &kolomNama,
                    const QString &formatTanggal, bool trimmed) {
    TandaTangan t = bacaTandaTangan(kolomJabatan, kolomNama);
    // Trimming has to happen before the place and date are joined; otherwise "Kota " would print
    // as "Kota , 21 Desember 2026".
    if (trimmed) {
        t.kota = t.kota.trimmed();
        t.jabatan = t.jabatan.trimmed();
        t.nama = t.nama.trimmed();
    }
    isiTandaTangan(report, tempatTanggal(t.kota, tanggal, formatTanggal), t.jabatan, t.nama);
}

QString periode(const QDate &awal, const QDate &akhir) {
    return QStringLiteral("Tanggal ") + DateFormat::format(awal, QStringLiteral("dd-mm-yyyy")) + QStringLiteral(" s/d ") +
           DateFormat::format(akhir, QStringLiteral("dd-mm-yyyy"));
}

// With semuaUser set, the session is not consulted at all.
bool bolehDesain(bool semuaUser) { return semuaUser || sesiProgram()->isSuperUser(); }

static QString startFolder() { return sesiProgram()->FolderProgram; }

bool muatLayout(rpt::Report &report, const QString &nama, const rpt::Layout &bawaan) {
    try {
        rpt::Layout l = rpt::LayoutStore::loadOptional(startFolder(), nama, bawaan);
        // An empty sourcePath marks the built-in layout that was passed in, so false here means
        // that no file replaced it, not that loading failed.
        bool fromFile = !l.sourcePath.isEmpty();
        report.setLayout(std::move(l));
        return fromFile;
    } catch (const rpt::LayoutError &e) {
        report.setLayout(bawaan);
        Dialogs::error(e.message() + QStringLiteral("\nLayout bawaan yang dipakai."));
        return false;
    }
}

bool muatLayoutWajib(rpt::Report &report, const QString &nama) {
    try {
        // loadRequired throws before setLayout runs, so after a failure the report keeps the
        // layout it had.
        report.setLayout(rpt::LayoutStore::loadRequired(QCoreApplication::applicationDirPath(), nama));
        return true;
    } catch (const rpt::LayoutError &e) {
        Dialogs::error(e.message());
        return false;
    }
}

bool muatLayoutTerpasang(rpt::Report &report, const QString &nama) {
    rpt::Layout terpasang;
    try {
        report.setLayout(rpt::LayoutStore::loadShipped(startFolder(), QCoreApplication::applicationDirPath(), nama,
                                                       &terpasang));
        return true;
    } catch (const rpt::LayoutError &e) {
        // loadShipped hands the shipped layout back through terpasang. If it has bands, the fault
        // did not cost the shipped layout, so printing can go on and true is returned after the
        // message.
        const bool ada = !terpasang.bands.isEmpty();
        // Set even when empty: a report without bands is what makes layoutSiap try again before
        // the next print.
        report.setLayout(terpasang);
        Dialogs::error(ada ? e.message() + QStringLiteral("\nLayout bawaan yang dipakai.") : e.message());
        return ada;
    }
}

bool layoutSiap(rpt::Report &report, const QString &nama) {
    // The load, and with it any message, is skipped once the report has bands.
    return !report.layout().bands.isEmpty() || muatLayoutTerpasang(report, nama);
}

void desain(QWidget *parent, rpt::Report &report, bool wajib, bool semuaUser) {
    if (!bolehDesain(semuaUser)) return;
    const QString start = startFolder();
    const QString program = QCoreApplication::applicationDirPath();
    // The folders and wajib are captured by value, so the save callback does not depend on this
    // function's locals.
    rpt::design(report, [start, program, wajib](const rpt::Layout &l) {
        return rpt::LayoutStore::save(l, start, program, wajib);
    }, parent);
}

std::shared_ptr<rpt::MemoryRowSource> bacaData(const QString &sql, const QVariantList &params, QSqlDatabase db) {
    // The data module must exist when no valid connection is passed.
    QSqlQuery q = Db::exec(db.isValid() ? db : Dmodul()->dbVyx(), sql, params);
    return rpt::MemoryRowSource::fromQuery(q);
}

int pratinjau(QWidget *parent, rpt::Report &report) { return rpt::preview(report, parent); }

CetakGuard::CetakGuard(QAbstractButton *button) : button_(button) {
    // QPointer turns null if the button is destroyed while the preview is open, so the destructor
    // then does nothing. The earlier state is not remembered: a button that was already disabled
    // ends up enabled.
    if (button_) button_->setEnabled(false);
}

CetakGuard::~CetakGuard() {
    if (button_) button_->setEnabled(true);
}

}  // namespace Laporan
