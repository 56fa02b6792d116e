#pragma once

#include "results/form_background.h"
#include "results/seams/score_names.h"
#include "ui/lazy_widget.h"

#include <QWidget>

#include <array>
#include <cstdint>

class HandlerGuard;
class PictureControl;
class QLabel;
class QListWidget;

// Score ("战绩板"), the score board: one hand's sheet, per seat a portrait, the
// name, the sheet lines (State(0..3)) and the final-result line (State(4..7)).
// A frameless top-level window, translucent, dragged by any mouse-down, closed
// by its close marks; created once and hidden, never emptied, by closing.
class Score : public QWidget, public ScoreNames {
public:
    static constexpr int DesignWidth = 640;
    static constexpr int DesignHeight = 480;

    // tablePicture is Pic1, the picture the board is centred on.
    Score(QWidget& tablePicture, HandlerGuard* guard);

    std::array<PictureControl*, 4> Tou{};
    std::array<QLabel*, 4> ID{};
    // Made when first written into, or when the board is first shown.
    std::array<LazyWidget<QListWidget>, 8> State;
    std::array<QWidget*, 2> Image1{};   // the close marks' click areas

    // The text colour of State(list) as a Windows colour value 0x00BBGGRR; a
    // list outside 0..7 is a RunTimeError.
    int32_t ForeColor(int list) const;
    void SetForeColor(int list, int32_t bgr);
    // ID(seat) in colour; a seat outside 0..3 is a RunTimeError.
    void SetNameColour(int seat, const QColor& colour) override;

    // Centred on the table picture, in screen coordinates.
    void CentreOnTable();
    // Centred, shown and brought to the front.
    void ShowOnTable();
    // Leaving the table: portraits, names and lists emptied, the board hidden.
    void Empty();

    void Image1_Click(int index);

    // The background waits for the board's first drawing.
    bool backgroundDecoded() const { return m_background.isDecoded(); }

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget& m_tablePicture;
    HandlerGuard* m_guard;
    FormBackground m_background;
    std::array<int32_t, 8> m_foreColor{};
};
