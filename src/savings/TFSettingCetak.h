/*
 * Declares the window that edits the passbook print settings, one text field for each number.
 */
#pragma once
// "Setting Cetak": the passbook layout's ten numbers (SettingCetak).
#include <QWidget>
#include <array>
#include "savings/SettingCetak.h"

class QLineEdit;
class QPushButton;

class TFSettingCetak : public QWidget {
    Q_OBJECT
public:
    explicit TFSettingCetak(QWidget *parent = nullptr);

    void FormShow();
    void btnSimpanClick();
    void XPButton3Click();   // "&Hapus"
    void btnKeluarClick() { close(); }

    // In the order of SettingCetak's columns; the group box owns the fields, not this array.
    std::array<QLineEdit *, SettingCetak::Jumlah> fields{};
    QPushButton *btnSimpan = nullptr;
    QPushButton *btnKeluar = nullptr;
    QPushButton *XPButton3 = nullptr;
};
