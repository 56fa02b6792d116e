#pragma once

class QWidget;

// The client's pop-up windows are drawn slightly see-through over the table.
constexpr int DialogAlpha = 200;

// Every dialog applies this when it loads: the whole window at 200/255 opacity.
void ApplyTranslucency(QWidget& window);
