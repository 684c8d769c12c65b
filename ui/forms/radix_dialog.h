#pragma once
#include <QDialog>

class TDlgVvod : public QDialog {
    Q_OBJECT
public:
    explicit TDlgVvod(QWidget* parent = nullptr);
};
