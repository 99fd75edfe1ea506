#pragma once
// Pieces shared by the savings windows' entry panels.
#include <QString>
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace SavingsUi {
// A key field of maxLength digits with its list button and the "F1" hint,
// after an optional prefix label: [prefix] field [...] F1.
QHBoxLayout *kodeDenganDaftar(QWidget *parent, const QString &fieldName, int maxLength, const QString &tooltip,
                              QLineEdit *&field, QToolButton *&button, QLabel *prefix = nullptr);
// "Nama" (bold) and "Alamat" of the member, on rows row and row + 1.
void namaAlamat(QWidget *parent, QGridLayout *g, int row, QLabel *&nama, QLabel *&alamat);
}
