/*
 * Writes the rows of a rpt::RowSource to a spreadsheet through libxlsxwriter or to
 * semicolon-separated text. Both writers first resolve the requested columns into a source index,
 * caption, kind and mask, and then write row by row, choosing the form of each cell by its
 * column's kind and falling back to text when a value does not convert. exportModel builds its
 * columns from the model's header and passes them to exportRows, which asks for the path and calls
 * toFile, where the suffix picks the writer. Failures come back as false with a message, which
 * exportRows shows.
 */
#include "platform/export/Export.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/report/Format.h"
#include <QAbstractItemModel>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <xlsxwriter.h>

namespace Export {

namespace {

// Auto means that the type alone does not decide: it is invalid or not in the list. Currency is
// tested before the switch because its type id is only known at run time and cannot be a case
// label.
Kind kindOfType(QMetaType t) {
    if (!t.isValid()) return Kind::Auto;
    if (t == QMetaType::fromType<Currency>()) return Kind::Money;
    switch (t.id()) {
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return Kind::Integer;
    case QMetaType::Double: case QMetaType::Float:
        return Kind::Number;
    case QMetaType::QDate:
        return Kind::Date;
    case QMetaType::QDateTime:
        return Kind::DateTime;
    case QMetaType::QString: case QMetaType::QByteArray: case QMetaType::QChar:
        return Kind::Text;
    default:
        return Kind::Auto;
    }
}

// A requested column after its lookup in the source. With a negative index the column keeps its
// caption and its cells stay empty.
struct Resolved {
    int index;
    QString title;
    Kind kind;
    QString mask;
};

QList<Resolved> resolve(const rpt::RowSource &rows, const QList<Column> &columns) {
    QList<Resolved> out;
    for (const Column &c : columns) {
        Resolved r;
        r.index = rows.columnIndex(c.name);
        r.title = c.title.isEmpty() ? c.name : c.title;
        // A kind set by the caller wins, even over the type the source declares; only Auto is
        // looked up.
        r.kind = c.kind == Kind::Auto && r.index >= 0 ? kindOf(rows, r.index) : c.kind;
        // After this no resolved column is Auto: kindOf never returns it, and a column missing
        // from the source ends as Text.
        if (r.kind == Kind::Auto) r.kind = Kind::Text;
        r.mask = c.mask;
        out << r;
    }
    return out;
}

// The column's own mask comes first. An empty result, as for Text without a mask, makes toXlsx
// create no cell format.
QString numberMask(const Resolved &c) {
    if (!c.mask.isEmpty()) return c.mask;
    switch (c.kind) {
    case Kind::Integer: return QStringLiteral("0");
    case Kind::Money: case Kind::Number: return QStringLiteral("#,##0.00");
    case Kind::Date: return QStringLiteral("dd/mm/yyyy");
    case Kind::DateTime: return QStringLiteral("dd/mm/yyyy hh:mm:ss");
    default: return {};
    }
}

// Quotes only a field that needs it and doubles the quotes inside: a;"b" becomes "a;""b""".
QString csvField(const QString &s) {
    if (s.contains(QLatin1Char(';')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')) ||
        s.contains(QLatin1Char('\r'))) {
        QString q = s;
        q.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    }
    return s;
}

QString csvValue(const QVariant &v, Kind kind) {
    if (!v.isValid() || v.isNull()) return {};
    switch (kind) {
    case Kind::Integer: case Kind::Number: case Kind::Money:
        if (auto n = rpt::toNumber(v)) return rpt::formatNumber(*n, kind == Kind::Integer ? QStringLiteral("0") : QStringLiteral("0.00##"));
        return v.toString();
    case Kind::Date: case Kind::DateTime: {
        auto dt = rpt::toDateTime(v);
        if (!dt) return v.toString();
        // A value that converts to an invalid date gives an empty field; one that does not convert
        // at all keeps its own text.
        if (!dt->isValid()) return {};
        // Minutes are nn in the masks of rpt::formatValue but mm in the spreadsheet masks of
        // numberMask, so the two sets cannot be exchanged.
        return rpt::formatValue(*dt, kind == Kind::Date ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("dd/mm/yyyy hh:nn:ss"));
    }
    default:
        return rpt::formatValue(v, QString());
    }
}

}  // namespace

// Without a usable declared type, the first value that is not null decides for the whole column,
// and later values are not looked at. A column without rows or with nulls only is Text.
Kind kindOf(const rpt::RowSource &rows, int column) {
    Kind k = kindOfType(rows.columnType(column));
    if (k != Kind::Auto) return k;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariant v = rows.value(r, column);
        if (!v.isValid() || v.isNull()) continue;
        k = kindOfType(v.metaType());
        return k == Kind::Auto ? Kind::Text : k;
    }
    return Kind::Text;
}

QList<Column> columnsOf(const rpt::RowSource &rows) {
    QList<Column> out;
    for (int c = 0; c < rows.columnCount(); ++c) out << Column{rows.columnName(c), rows.columnName(c), kindOf(rows, c), {}};
    return out;
}

// libxlsxwriter creates the file in workbook_close, so a path that cannot be written shows up
// there, after all cells are filled in. That call also frees the workbook with its sheets and
// formats; none of these pointers may be used after it.
bool toXlsx(const QString &path, const rpt::RowSource &rows, const QList<Column> &columns, QString *error,
            const Options &options) {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(file.constData());
    if (!wb) {
        if (error) *error = QStringLiteral("Berkas %1 tidak dapat dibuat.").arg(path);
        return false;
    }
    const QByteArray sheet = options.sheetName.toUtf8();
    // A null name, not an empty one, asks the library for its default sheet name.
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.isEmpty() ? nullptr : sheet.constData());
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    QList<Resolved> cols = resolve(rows, columns);
    QList<lxw_format *> formats;
    QList<double> widths;
    for (const Resolved &c : cols) {
        lxw_format *f = nullptr;
        QString m = numberMask(c);
        if (!m.isEmpty()) {
            f = workbook_add_format(wb);
            format_set_num_format(f, m.toUtf8().constData());
        }
        formats << f;
        // Widths count characters: the caption plus 2, at least 8. Cells can widen a column
        // further, but one cell counts for 60 at most, so a text of 100 characters gives 60.
        widths << std::max<double>(8, c.title.size() + 2);
    }
    for (int i = 0; i < cols.size(); ++i)
        worksheet_write_string(ws, 0, lxw_col_t(i), cols[i].title.toUtf8().constData(), bold);
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Sheet row 0 holds the captions, so source row 0 goes to sheet row 1.
        const lxw_row_t xr = lxw_row_t(r + 1);
        for (int i = 0; i < cols.size(); ++i) {
            const Resolved &c = cols[i];
            const lxw_col_t xc = lxw_col_t(i);
            QVariant v = c.index >= 0 ? rows.value(r, c.index) : QVariant();
            // A null leaves the cell blank, neither zero nor an empty text.
            if (!v.isValid() || v.isNull()) continue;
            double width = 0;
            switch (c.kind) {
            case Kind::Integer: case Kind::Number: case Kind::Money:
                if (auto n = rpt::toNumber(v)) {
                    // raw() is the value multiplied by Currency::Scale; dividing gives the plain
                    // number that the sheet stores.
                    worksheet_write_number(ws, xr, xc, double(n->raw()) / double(Currency::Scale), formats[i]);
                    width = rpt::formatNumber(*n, QStringLiteral("#,##0.00")).size() + 2;
                    break;
                }
                // A value in a number column that does not convert is written as text instead of
                // being lost.
                [[fallthrough]];
            case Kind::Text: case Kind::Auto: {
                QString s = rpt::formatValue(v, QString());
                worksheet_write_string(ws, xr, xc, s.toUtf8().constData(), nullptr);
                width = s.size() + 1;
                break;
            }
            case Kind::Date: case Kind::DateTime: {
                auto dt = rpt::toDateTime(v);
                if (!dt) {
                    QString s = v.toString();
                    worksheet_write_string(ws, xr, xc, s.toUtf8().constData(), nullptr);
                    width = s.size() + 1;
                } else if (dt->isValid()) {
                    // A Date column drops the time of day, so equal dates give equal cells
                    // whatever time the source held.
                    lxw_datetime x{dt->date().year(), dt->date().month(), dt->date().day(),
                                   c.kind == Kind::Date ? 0 : dt->time().hour(),
                                   c.kind == Kind::Date ? 0 : dt->time().minute(),
                                   c.kind == Kind::Date ? 0.0 : double(dt->time().second())};
                    worksheet_write_datetime(ws, xr, xc, &x, formats[i]);
                    width = c.kind == Kind::Date ? 12 : 20;
                }
                break;
            }
            }
            widths[i] = std::max(widths[i], std::min(width, 60.0));
        }
    }
    // Set only now, because the widths depend on every row.
    for (int i = 0; i < cols.size(); ++i) worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), widths[i], nullptr);
    worksheet_freeze_panes(ws, 1, 0);
    // &C centres the footer; &P and &N in the default text are the spreadsheet's codes for page
    // number and page count.
    QByteArray footer = (QStringLiteral("&C") + options.footer).toUtf8();
    if (!options.footer.isEmpty()) worksheet_set_footer(ws, footer.constData());
    lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        if (error) *error = QStringLiteral("Berkas %1 tidak dapat ditulis (%2).").arg(path, QString::fromUtf8(lxw_strerror(e)));
        return false;
    }
    return true;
}

bool toCsv(const QString &path, const rpt::RowSource &rows, const QList<Column> &columns, QString *error) {
    QList<Resolved> cols = resolve(rows, columns);
    // The mark is added as one character and becomes its three bytes when the text is encoded as
    // UTF-8 below.
    QString out = QString(QChar(0xFEFF));
    QStringList head;
    for (const Resolved &c : cols) head << csvField(c.title);
    out += head.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList line;
        for (const Resolved &c : cols)
            line << csvField(c.index >= 0 ? csvValue(rows.value(r, c.index), c.kind) : QString());
        out += line.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(out.toUtf8()) < 0 || !f.commit()) {
        if (error) *error = QStringLiteral("Berkas %1 tidak dapat ditulis (%2).").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool toFile(const QString &path, const rpt::RowSource &rows, const QList<Column> &columns, QString *error,
            const Options &options) {
    // A CSV file has neither a sheet name nor a page footer, so the options go to the spreadsheet
    // only.
    if (QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return toCsv(path, rows, columns, error);
    return toXlsx(path, rows, columns, error, options);
}

QString exportRows(QWidget *parent, const rpt::RowSource &rows, const QList<Column> &columns,
                   const QString &proposedName, const Options &options) {
    QString stem = proposedName.isEmpty() ? QStringLiteral("data") : proposedName;
    QString proposed = QDir(FileDialogs::lastFolder()).filePath(stem + QStringLiteral(".xlsx"));
    QString path = FileDialogs::saveFileName(parent, QStringLiteral("Export Data"), proposed,
                                             QStringLiteral("Excel (*.xlsx);;CSV (*.csv)"));
    if (path.isEmpty()) return {};
    // "laporan" becomes "laporan.xlsx", whichever file type was picked in the dialog.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
    QString error;
    if (!toFile(path, rows, columns.isEmpty() ? columnsOf(rows) : columns, &error, options)) {
        Dialogs::error(error);
        return {};
    }
    return path;
}

QString exportModel(QWidget *parent, const QAbstractItemModel *model, const QString &proposedName,
                    QList<Column> columns, const Options &options) {
    rpt::ModelRowSource rows(model);
    if (columns.isEmpty()) {
        for (int c = 0; c < rows.columnCount(); ++c) {
            QString title = model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            // Grid titles can run over two lines; in the caption row they stand on one.
            title.replace(QLatin1Char('\n'), QLatin1Char(' '));
            columns << Column{rows.columnName(c), title, kindOf(rows, c), {}};
        }
    }
    return exportRows(parent, rows, columns, proposedName, options);
}

}  // namespace Export
