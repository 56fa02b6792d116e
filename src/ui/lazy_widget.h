#pragma once

#include <functional>
#include <utility>

// A control made the first time it is used. A hidden window whose controls
// nothing writes into before play has begun keeps them unmade through the
// start-up; the window makes the rest before it is first shown, so that
// shown it holds every control. The window owns what is made.
template <typename Widget>
class LazyWidget {
public:
    LazyWidget() = default;
    explicit LazyWidget(std::function<Widget*()> make)
        : m_make(std::move(make))
    {
    }

    Widget* get() const
    {
        if (!m_widget && m_make)
            m_widget = m_make();
        return m_widget;
    }
    Widget* operator->() const { return get(); }
    Widget& operator*() const { return *get(); }
    operator Widget*() const { return get(); }

    bool isMade() const { return m_widget != nullptr; }

private:
    std::function<Widget*()> m_make;
    mutable Widget* m_widget = nullptr;
};
