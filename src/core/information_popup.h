#pragma once

#include <QWidget>

#include <array>

class QLabel;

// The player information popup that the avatar hover fills and shows: a
// caption and a value on each of nine rows. The rows are built when the popup
// is first filled or shown; until then Label and Inf hold null.
class Information : public QWidget {
public:
    static constexpr int RowCount = 9;

    explicit Information(QWidget* owner);

    // Shows text as the value of row index, sized to it; a row outside the
    // nine is ignored.
    void SetInf(int index, const QString& text);
    void setVisible(bool visible) override;

    std::array<QLabel*, RowCount> Label{};  // Label1 .. Label9
    // Nickname, sex, region, points, credit, logins, disconnects, wins, losses.
    std::array<QLabel*, RowCount> Inf{};

private:
    void BuildRows();
};
