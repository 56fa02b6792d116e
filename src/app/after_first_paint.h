#pragma once

#include <functional>

class QWidget;

// Runs work once, after the window has painted its first frame: queued
// behind that paint, so the whole frame is painted and flushed before it.
// For what the first frame does not need (the sound output). Of two hooks
// on one window the one installed last goes first.
void AfterFirstPaint(QWidget& window, std::function<void()> work);
