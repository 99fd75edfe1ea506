/*
 * Runs a code-and-name window for whichever table its KodeWindowDef points to. RefTable decides
 * what may be saved or deleted and supplies the questions and refusals, while this class moves
 * text between the fields, the grid and those rules. The grid and the lookup dialog share
 * QEditData, so one refresh brings both up to date. An empty refusal string means the action may
 * go on.
 */
#include "master/TFMasterKode.h"
#include "app/dm.h"
#include "platform/Dialogs.h"
#include "platform/JagaDb.h"
#include "platform/LookupCombo.h"
#include "platform/SqlRowsModel.h"
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// def_ is a copy, but its table pointer is not, so the RefTableDef has to outlive the window.
TFMasterKode::TFMasterKode(const KodeWindowDef &def, QWidget *parent)
    : TFMasterEdit(parent), def_(def), rules_(Dmodul()->dbVyx(), *def.table) {
    setWindowTitle(def_.caption);
    const RefTableDef &t = *def_.table;
    Label1->setText(t.keyLabel);
    Label2->setText(t.nameLabel);
    dbCombo->setMaxLength(t.keyMax);
    dbCombo->setUpperCase(t.upperCase);
    dbNama->setMaxLength(t.nameMax);
    if (t.upperCase) {
        // textEdited is not emitted by setText, so the handler does not call itself. setText moves
        // the cursor to the end, hence the saved position: typing in the middle of a name would
        // otherwise jump.
        connect(dbNama, &QLineEdit::textEdited, this, [this](const QString &s) {
            if (s == s.toUpper()) return;
            int pos = dbNama->cursorPosition();
            dbNama->setText(s.toUpper());
            dbNama->setCursorPosition(pos);
        });
    }
    dbCombo->setLookup(QEditData, 0, {0, 1}, def_.lookupTitles);
    QEditData->setTitles(def_.gridTitles);

    bindSimpan([this] { btnSimpanClick(); });
    bindHapus([this] { btnHapusClick(); });
    bindKey(Qt::Key_F1, [this] { FormKeyDown(Qt::Key_F1); });
    connect(dbCombo, &LookupCombo::returnPressed, this, &TFMasterKode::dbComboKeyDown);
    connect(dbCombo, &LookupCombo::closeUp, this, &TFMasterKode::dbComboCloseUp);
    connect(wwDBGrid1, &QTableView::doubleClicked, this, [this] { wwDBGrid1DblClick(); });
    onFirstShow([this] { FormShow(); });
}

void TFMasterKode::FormShow() {
    refresh();
    dbCombo->setFocus();
}

void TFMasterKode::refresh() {
    jagaDb([&] {
        QEditData->load(Dmodul()->dbVyx(), rules_.listSql());
        setGridColumns(def_.gridTitles, def_.gridWidths);
    });
}

void TFMasterKode::FormKeyDown(int key) {
    // F9 and the base keys are bound in the base; F1 is this window's.
    if (key == Qt::Key_F1) {
        dbCombo->setFocus();
        dbCombo->openLookup();
    }
}

void TFMasterKode::dbComboKeyDown() {
    jagaDb([&] {
        // An unknown code empties the name, ready for a new entry.
        std::optional<QString> n = rules_.name(dbCombo->text());
        dbNama->setText(n.value_or(QString()));
    });
}

void TFMasterKode::dbComboCloseUp(int row) {
    dbCombo->setText(QEditData->value(row, 0).toString());
    dbNama->setText(QEditData->value(row, 1).toString());
}

void TFMasterKode::wwDBGrid1DblClick() {
    int row = gridRow();
    if (row < 0) return;
    QString key = QEditData->value(row, 0).toString();
    if (!Dialogs::confirm(rules_.editQuestion(key))) return;
    dbCombo->setText(key);
    dbNama->setText(QEditData->value(row, 1).toString());
    dbNama->setFocus();
}

void TFMasterKode::btnSimpanClick() {
    TFMasterEdit::btnSimpanClick();
    const QString key = dbCombo->text();
    const QString name = dbNama->text();
    // A return inside the lambda leaves just the lambda, so this flag carries the refusal out and
    // skips the refresh below.
    bool ditolak = false;
    jagaDb([&] {
        QString refusal = rules_.checkSave(key, name);
        if (!refusal.isEmpty()) {
            Dialogs::warning(refusal);
            dbCombo->setFocus();
            ditolak = true;
            return;
        }
        bool exists = rules_.exists(key);
        if (Dialogs::confirm(rules_.saveQuestion(exists))) rules_.save(key, name);
    });
    if (ditolak) return;
    // Whatever the answer: the grid shows the table again, the fields keep
    // their text.
    refresh();
    dbCombo->setFocus();
}

void TFMasterKode::btnHapusClick() {
    // Deletes the row selected in the grid, whatever code stands in dbCombo.
    int row = gridRow();
    if (row < 0) return;
    const QString key = QEditData->value(row, 0).toString();
    bool batal = false;
    jagaDb([&] {
        QString refusal = rules_.checkDelete(key);
        if (refusal.isEmpty()) {
            if (!Dialogs::confirm(rules_.deleteQuestion(key), Dialogs::Buttons::OkCancel)) {
                batal = true;
                return;
            }
            // remove can refuse as well, even after checkDelete has passed, so both results end in
            // the same warning.
            refusal = rules_.remove(key);
        }
        if (!refusal.isEmpty()) Dialogs::warning(refusal);
    });
    if (batal) return;
    refresh();
    dbCombo->setFocus();
}
