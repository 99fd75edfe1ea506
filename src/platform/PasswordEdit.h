#pragma once
// A password box that shows every character typed as "#".
#include <QLineEdit>

class PasswordEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordEdit(QWidget *parent = nullptr);
};
