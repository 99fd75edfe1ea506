/*
 * A pick list of the journal vouchers of type JU in one month. The class supplies the columns, the
 * base statement and the month condition to TFlist, and puts a month field in front of the top
 * bar. dibaca_ remembers the month last taken over, so leaving the field reads again only when the
 * month has changed. Keys are caught to move between the month, the search field and the grid.
 */
#include "ledger/TFlistJurnal.h"
#include "platform/DatePicker.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include "platform/Db.h"
#include "platform/JagaDb.h"

TFlistJurnal::TFlistJurnal(QWidget *owner) : TFlist(owner) {
    setObjectName(QStringLiteral("TFlistJurnal"));
    setWindowTitle(QStringLiteral("List Jurnal"));
    // The field is the column's name in the result, while expr is the SQL behind it. For Posting
    // they differ, because that column is computed.
    auto col = [](const char *field, const char *title, int width, const char *expr, PickFormat f = PickFormat::Text) {
        PickColumn c;
        c.field = QLatin1String(field);
        c.title = QLatin1String(title);
        c.width = width;
        c.expr = QLatin1String(expr);
        c.format = f;
        return c;
    };
    setColumns({col("Tanggal", "Tanggal", 11, "j.Tanggal", PickFormat::Date), col("No_bukti", "No Bukti", 16, "j.No_bukti"),
                col("Posting", "Posting", 8, "IF(j.Pst = 1, 'Post', '')"), col("Keterangan", "Keterangan", 45, "j.Keterangan")});
    setStartSort(QStringLiteral("No_bukti"));
    setKeyField(QStringLiteral("No_bukti"));
    setReturnFields(QStringLiteral("No_bukti"), {}, {}, QStringLiteral("Tanggal"));

    // The month typed as the clerk types it ("12/2025", "122025"), over
    // the month shown.
    dbTanggal = new DatePicker(this);
    dbTanggal->setObjectName(QStringLiteral("dbTanggal"));
    dbTanggal->setDisplayFormat(QStringLiteral("MM/yyyy"));
    dbTanggal->setDate(QDate::currentDate());
    topBar->insertWidget(0, new QLabel(QStringLiteral("Periode"), this));
    topBar->insertWidget(1, dbTanggal);
    // Needed for Enter in the month field, which eventFilter handles.
    dbTanggal->installEventFilter(this);
    connect(dbTanggal, &DatePicker::editingFinished, this, &TFlistJurnal::dbTanggalExit);
    resize(760, 460);
}

TFlistJurnal::~TFlistJurnal() {
    // Closing the list takes the focus from "Periode": that is no leaving of
    // the field to read another month in a list being taken down.
    disconnect(dbTanggal, nullptr, this, nullptr);
}

// Sets the month without reading the list. An invalid date falls back to today.
void TFlistJurnal::setPeriode(const QDate &d) {
    dbTanggal->setDate(d.isValid() ? d : QDate::currentDate());
    dibaca_ = dbTanggal->date();
}

void TFlistJurnal::dbTanggalExit() {
    const QDate d = dbTanggal->date();
    // Only year and month count: 5 and 20 December 2025 are the same period. While dibaca_ is
    // still invalid, the first leaving reads in any case.
    if (dibaca_.isValid() && d.year() == dibaca_.year() && d.month() == dibaca_.month()) return;
    dibaca_ = d;
    Filter = {};
    jagaDb([&] { RefreshGrid(); });
}

// DISTINCT folds journal lines with equal date, number, posting and description into one row. The
// count expression covers the same four values, so a change to one must be made in the other.
TFlist::Statement TFlistJurnal::statement() const {
    return {QStringLiteral("select distinct j.Tanggal, j.No_bukti, IF(j.Pst = 1, 'Post', '') as Posting, j.Keterangan"),
            QStringLiteral("from tjurnal j where j.Jns_Jurnal = 'JU'"),
            QStringLiteral("COUNT(DISTINCT j.Tanggal, j.No_bukti, j.Pst = 1, j.Keterangan)")};
}

void TFlistJurnal::addConditions(QStringList &conditions, QVariantList &params) const {
    const QDate d = dbTanggal->date();
    // Any day gives its whole month: 15 February 2024 becomes 1 to 29 February. BETWEEN includes
    // both ends, and the values follow the order of the placeholders.
    const QDate awal(d.year(), d.month(), 1);
    conditions << QStringLiteral("j.Tanggal between ? and ?");
    params << Db::date(awal) << Db::date(awal.addMonths(1).addDays(-1));
}

bool TFlistJurnal::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Escape in the grid goes back to the month field and stops here, so the base class
        // doesn't see it.
        if (watched == Gridlist && key == Qt::Key_Escape) {
            dbTanggal->setFocus();
            return true;
        }
        if (watched == dbTanggal && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // A month that is no month is refused where it was typed.
            if (!dbTanggal->terimaKetikan()) return true;
            // Reads before the focus moves. If the move then signals editingFinished, the month
            // already matches dibaca_ and nothing is read twice.
            dbTanggalExit();
            editCari->setFocus();
            return true;
        }
    }
    return TFlist::eventFilter(watched, event);
}
