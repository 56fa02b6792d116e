#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class PropStock;
class QGridLayout;
class QLabel;
class QPushButton;
class TableSeats;

// The player's props with their counts and a button per prop and other
// player to use it on: a small tool window over the table window.
class BankWindow : public QWidget {
public:
    using UseProp = std::function<void(int16_t prop, int relativeSeat)>;

    BankWindow(QWidget* mainWindow, double scale, UseProp useProp);

    // Counts change in place; the buttons follow the players at the table.
    void Refresh(const PropStock& stock, const TableSeats& seats);
    // Shown in front, over the middle of the table window.
    void Open();

private:
    struct PropRow {
        QLabel* count = nullptr;
        std::vector<QPushButton*> uses;
    };

    void BuildRows(const PropStock& stock, const TableSeats& seats);

    double m_scale;
    UseProp m_useProp;
    QWidget* m_rowsArea = nullptr;
    std::vector<PropRow> m_rows;
    // The players the buttons were made for.
    QString m_roster;
};
