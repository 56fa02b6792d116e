#pragma once

#include "results/form_background.h"
#include "ui/lazy_widget.h"

#include <QWidget>

#include <array>

class HandRecordFile;
class HandlerGuard;
class PictureControl;
class QLabel;
class QListWidget;
class Score;

// Hero ("英雄榜"), the hand history: a row per hand with each seat's result,
// the seats' running totals, and a double-click that opens a hand's stored
// sheet on the score board. A frameless top-level window like Score.
class Hero : public QWidget {
public:
    static constexpr int DesignWidth = 655;
    static constexpr int DesignHeight = 454;

    Hero(QWidget& tablePicture, Score& board, HandRecordFile& records, HandlerGuard* guard);

    QLabel* Label1 = nullptr;               // "点击查看明细"
    std::array<PictureControl*, 4> Tou{};
    std::array<QLabel*, 4> ID{};
    // The lists are made when first written into, or when the history is
    // first shown.
    LazyWidget<QListWidget> Num;                    // hand numbers
    std::array<LazyWidget<QListWidget>, 4> Grade;   // each seat's result per hand
    QLabel* Label2 = nullptr;               // "输赢总分："
    std::array<QLabel*, 4> sumScore{};
    std::array<QWidget*, 2> Image1{};       // the close marks' click areas

    void CentreOnTable();
    void ShowOnTable();
    // Leaving the table: portraits, names, rows and totals emptied, hidden.
    void Empty();

    // The same row selected in every list.
    void Grade_MouseDown(int k);
    void Num_MouseDown();
    // The selected row's hand on the score board, topmost and centred.
    void Grade_DblClick(int k);
    void Num_DblClick();
    void Image1_Click(int index);

    // The background waits for the history's first drawing.
    bool backgroundDecoded() const { return m_background.isDecoded(); }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void OpenHand(int selectedRow);

    QWidget& m_tablePicture;
    Score& m_board;
    HandRecordFile& m_records;
    HandlerGuard* m_guard;
    FormBackground m_background;
};
