#pragma once
// Rows as a report, list or card window shows them, written to a
// spreadsheet (.xlsx) or a text file (.csv). Amounts and dates go as real
// numbers and dates, not as text.
//
//   Export::exportModel(this, grid->model(), "KartuPinjaman");   // asks for the file
//   Export::toXlsx(path, rows, Export::columnsOf(rows), &error);  // no dialog
//
// CSV: ";" between fields, "," as decimal point without grouping, dates
// "dd/mm/yyyy", UTF-8 with a byte order mark and CRLF line ends, as a
// spreadsheet set to Indonesian reads it.
#include <QList>
#include <QString>
#include "platform/report/RowSource.h"

class QAbstractItemModel;
class QWidget;

namespace Export {

enum class Kind { Auto, Text, Integer, Number, Money, Date, DateTime };

struct Column {
    QString name{};   // the source's column
    QString title{};  // the caption in the first row; the name when empty
    Kind kind = Kind::Auto;
    QString mask{};   // spreadsheet number format; by kind when empty
};

struct Options {
    QString sheetName = QStringLiteral("Sheet 1");
    QString footer = QStringLiteral("Page &P of &N");   // spreadsheet page footer
};

// Every column of the source, in order, with the kinds found from its types.
QList<Column> columnsOf(const rpt::RowSource &rows);
// The kind of a column: its declared type, else its first value.
Kind kindOf(const rpt::RowSource &rows, int column);

// Write the file; false with *error set (in the program's words) on failure.
bool toXlsx(const QString &path, const rpt::RowSource &rows, const QList<Column> &columns,
            QString *error = nullptr, const Options &options = {});
bool toCsv(const QString &path, const rpt::RowSource &rows, const QList<Column> &columns,
           QString *error = nullptr);
// By the file's suffix: ".csv" as text, anything else as a spreadsheet.
bool toFile(const QString &path, const rpt::RowSource &rows, const QList<Column> &columns,
            QString *error = nullptr, const Options &options = {});

// Asks for the file (Excel or CSV) and writes it; a failure is shown as an
// error message. Returns the path written, empty when cancelled or failed.
QString exportRows(QWidget *parent, const rpt::RowSource &rows, const QList<Column> &columns,
                   const QString &proposedName, const Options &options = {});
// The rows of a model as its grid shows them; the columns the model has,
// captions from its header, unless columns are given.
QString exportModel(QWidget *parent, const QAbstractItemModel *model, const QString &proposedName,
                    QList<Column> columns = {}, const Options &options = {});

}  // namespace Export
