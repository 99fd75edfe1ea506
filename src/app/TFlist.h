#pragma once
// The common window of every pick list: a modal list over one statement with
// a search box, sorting by a click on a column title (a second click on the
// same title turns the order round), a filter dialog, a record count, and the
// chosen row handed back to the caller.
//
// Deriving a list takes a constructor:
//
//   class TFlistTabungan : public TFlist {
//   public:
//       explicit TFlistTabungan(QWidget *owner = nullptr) : TFlist(owner) {
//           setWindowTitle("List Tabungan");
//           setColumns({{"norek", "NO. REK", 8, "right(s.norek_simp,5)"},
//                       {"anggota_id", "NO REG", 8, "s.anggota_id"},
//                       {"nama", "NAMA", 30, "a.nama"},
//                       {"alamat", "ALAMAT", 40, "a.alamat"}});
//           setStartSort("nama");
//           setKeyField("norek");
//           setReturnFields("norek", "nama");
//       }
//   protected:
//       Statement statement() const override {
//           return {"select right(s.norek_simp,5) as norek, s.anggota_id, a.nama, a.alamat",
//                   "from ts_simp_m s join tm_anggota a on a.anggota_id = s.anggota_id where true"};
//       }
//   };
//
// The caller:  TFlistTabungan l(this); l.KodePilih.clear(); Modal::runModal(&l);
//              if (!l.KodePilih.isEmpty()) ... l.KodePilih, l.NamaPilih ...
//
// Lists fed with a whole statement by their caller leave statement()
// alone: the caller sets SqlList ("select ... where ... order by ..."); the
// search goes in behind its first "where " and the list's own order replaces
// its "order by". Either way the typed text is a bound LIKE pattern (it finds
// only what it literally says) and the order is always one of the list's own
// columns; rows are fetched a page at a time as the grid needs them.
//
// Typing searches after a short pause (JedaCari): a keystroke within it
// starts the pause again, so only the text the user stopped at is searched.
// The first page shows as soon as it is read; "Jumlah Record : " is filled
// in when the count, run on a connection of its own while the first page
// is read, is known. The next keystroke stops a count still running.
#include <QDate>
#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include "platform/FilterDialog.h"
#include "platform/PagedQueryModel.h"

class BackgroundCount;
class QTimer;

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

enum class PickFormat { Text, Date, DateTime, Year, Amount, Number };

struct PickColumn {
    QString field;                 // the statement's column name
    QString title;
    int width = 10;                // in characters
    QString expr;                  // what search and filter look in; empty: the field
    PickFormat format = PickFormat::Text;
    bool sortable = true;          // false: a click on its title does nothing
    bool visible = true;           // hidden columns still hand back values
    // False where no index gives the order by this column and the key (an
    // expression, a column of a joined table): its pages sort the matches
    // at once instead of first trying to walk an index.
    bool indexed = true;
};

class TFlist : public QDialog {
    Q_OBJECT
public:
    explicit TFlist(QWidget *owner = nullptr);
    ~TFlist() override;

    // Set by the caller before showing the list.
    QString KriteriaList;          // lists that continue their statement with the caller's join and where
    QString SqlList;               // lists over a whole statement supplied by the caller

    // The chosen row. KodePilih keeps the caller's value when nothing is chosen.
    QString KodePilih;
    QString NamaPilih;
    QString AlamatPilih;
    QDate TanggalPilih;
    QVariantMap BarisPilih;        // every column of the chosen row (names in lower case)

    // Search and sort state.
    QString SortFieldName;         // the column sorted by and searched in
    QString SortOrder;             // empty (ascending) or "Desc"
    QStringList NoSortFields;      // columns whose titles do not sort
    FilterKriteria Filter;             // the filter dialog's conditions

    // Handlers.
    void FormShow();
    void RefreshGrid();
    void editCariChange();
    void GridlistDblClick();
    void GridlistTitleButtonClick(const QString &field);
    void btnCariClick();
    void btnKeluarClick();

    QLabel *lblForm = nullptr;     // heading; hidden while empty
    QLineEdit *editCari = nullptr;
    QPushButton *btnCari = nullptr;
    QTableView *Gridlist = nullptr;
    PagedQueryModel *Qlist = nullptr;
    QLabel *lblJmlRecord = nullptr;
    QPushButton *btnKeluar = nullptr;

    // Milliseconds the search waits for the next keystroke.
    int JedaCari = 250;
    QTimer *pauseTimer = nullptr;
    // Runs a search still waiting for the end of the pause, now.
    void finishSearch();
    // Whether the number of rows of the current search is known.
    bool countKnown() const;

    // Rows that the current search gives (all pages; while the count is not
    // known, the rows read so far).
    int recordCount() const;
    // The row statement last run and its bound values (tests, diagnostics).
    const QString &lastSql() const { return lastSql_; }
    const QVariantList &lastParams() const { return lastParams_; }
    // The sort column's place in the grid, -1 when none.
    int sortColumn() const;
    const QList<PickColumn> &pickColumns() const { return columns_; }

    void done(int r) override;

    // A master list (setMasterActions): its buttons, and the current row's
    // value of a column, empty without a row.
    QPushButton *btnEdit = nullptr, *btnHapus = nullptr, *btnExport = nullptr;
    QString nilai(const QString &field) const;

protected:
    // Makes the list a master list, an MDI window over the accounts:
    // "F7 - &Edit", "F8 - &Hapus" and "F9 - E&xport" in front of the close
    // button, which becomes "F10 - &Keluar"; the keys F7 to F10; Enter or a
    // double click on a row edits it and the window stays; closing closes
    // its MDI frame too. The handlers are the window's own.
    struct MasterActions {
        std::function<void()> edit, hapus, ekspor;
    };
    void setMasterActions(const MasterActions &actions);
    void keyPressEvent(QKeyEvent *e) override;

    // --- Described by the derived list, in its constructor --------------
    void setColumns(const QList<PickColumn> &columns);
    // The column the list starts sorted and searched by (default "nama").
    void setStartSort(const QString &field, const QString &order = {});
    // The column that makes the order unique (default the first column).
    void setKeyField(const QString &field);
    // The columns whose values a choice hands back.
    void setReturnFields(const QString &kode, const QString &nama = {}, const QString &alamat = {},
                         const QString &tanggal = {});
    // The list's own statement: the select list ("select a.x, b.y as z"),
    // and the rest up to its where condition ("from ... where <condition>"),
    // behind which the search goes with " and ". count counts the rows of
    // the rest: "COUNT(*)", or "COUNT(DISTINCT a.key)" for a "select
    // distinct" list whose key settles the other columns. An empty select
    // (the default) makes SqlList the statement.
    //
    // byTrigram reads the same rows through a table of the three-character
    // pieces of one column's values (platform/Trigram.h: trigram, that
    // column, the key column), for a search of three characters or more in
    // that column: its select list takes that column and the key column from
    // the piece table, alias tg, so the list's order walks the table's key;
    // its fromWhere starts "from <table> tg left join ..." (a count that
    // needs no other column then reads the piece table alone). The search
    // condition stays the LIKE, on tg's copy of the column.
    // A database without the table or the triggers that keep it (one not
    // yet brought up to date, or restored from an older backup) searches
    // every row as before.
    struct ByTrigram {
        QString field;       // the list's column whose pieces the table holds
        QString table;
        QString select;
        QString fromWhere;
        QStringList triggers;  // the triggers that keep the table
    };
    struct Statement {
        QString select;
        QString fromWhere;
        QString count = QStringLiteral("COUNT(*)");
        ByTrigram byTrigram = {};  // empty: no piece table
    };
    virtual Statement statement() const { return {}; }
    // Further conditions of the list's own controls, with bound values.
    virtual void addConditions(QStringList &conditions, QVariantList &params) const {
        (void)conditions; (void)params;
    }
    // Esc in the search box moves here instead of closing (member lists: the year field).
    QWidget *EscTarget = nullptr;
    // Whether FormShow searches once with an empty text (count shown) or
    // shows the statement's rows without a search and no count yet.
    bool SearchOnShow = true;
    // The row above the grid; a derived list adds its own controls to it.
    QHBoxLayout *topBar = nullptr;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *e) override;

private:
    const PickColumn *column(const QString &field) const;
    QString searchExpr(const QString &field) const;
    // The row statement (without its order) and the count statement.
    QPair<QString, QString> composeStatement(const Statement &own, const QStringList &conditions) const;
    // count: the rows are counted alongside the first page.
    void runQuery(bool withSearch, bool count = false);
    void startCount();
    void showCount(bool known);
    void restorePanel();
    void applySortIndicator();
    // Whether the piece table and its triggers are there (asked once).
    bool piecesKept(const ByTrigram &t);

    QHBoxLayout *bottomBar_ = nullptr;
    MasterActions master_;
    QList<PickColumn> columns_;
    QString startSort_ = QStringLiteral("nama");
    QString startOrder_;
    QString keyField_;
    QString retKode_, retNama_, retAlamat_, retTanggal_;
    QString lastSql_;
    QVariantList lastParams_;
    QString countSql_;
    QVariantList countParams_;
    int piecesKept_ = -1;          // -1: not asked yet
    BackgroundCount *counter_ = nullptr;
    bool countRetried_ = false;
    QString searchField_;          // the column and text of the last search
    QString searchText_;
    bool withSearch_ = false;
    bool formShown_ = false;
    bool panelSaved_ = false;
    QString panelBefore_;
};
