#include "platform/web_engine_views.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>

#if defined(__SANITIZE_ADDRESS__)
// The engine frees some of its own objects through a base of another size;
// not ours to mend, and the sanitizer would stop at the first.
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

namespace {

using namespace std::chrono_literals;

// The engine's first page takes a few hundred milliseconds; a loaded machine
// or a sanitizer build may take many times that.
constexpr auto LoadTimeout = 60s;

enum class Outcome { None, Finished, Failed };

// The real engine in a hidden host, loaded as the program loads it.
struct EngineWorld {
    explicit EngineWorld(const QString& moduleFolder = QStringLiteral(MJ_WEB_VIEW_FOLDER))
        : views(moduleFolder)
    {
        host.resize(82, 80);
        view = views.CreateWebView(host);
        view->onLoadFinished = [this] { Settle(Outcome::Finished); };
        view->onLoadFailed = [this] { Settle(Outcome::Failed); };
    }

    Outcome Load(const QString& url)
    {
        outcome = Outcome::None;
        view->Navigate(url);
        QTimer::singleShot(LoadTimeout, &loop, &QEventLoop::quit);
        loop.exec();
        return outcome;
    }

    void Settle(Outcome result)
    {
        outcome = result;
        loop.quit();
    }

    QString WritePage(const QByteArray& html)
    {
        const QString path = folder.filePath(QStringLiteral("page.html"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(html) != html.size())
            return {};
        return QUrl::fromLocalFile(path).toString();
    }

    // The engine's own widget, read through its properties: the tests do not
    // link the engine, as the program does not.
    QWidget* engineView() const
    {
        for (QWidget* child : host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (qstrcmp(child->metaObject()->className(), "QWebEngineView") == 0)
                return child;
        return nullptr;
    }

    QTemporaryDir folder;
    WebEngineViews views;
    QWidget host;
    std::unique_ptr<WebView> view;
    QEventLoop loop;
    Outcome outcome = Outcome::None;
};

TEST(WebEngineViews, LoadALocalPageInsideTheirHost)
{
    EngineWorld w;
    const QString url = w.WritePage("<html><head><meta charset=\"utf-8\"><title>广告 1</title></head>"
                                    "<body>ad</body></html>");
    ASSERT_FALSE(url.isEmpty());

    ASSERT_EQ(w.Load(url), Outcome::Finished);
    QWidget* engine = w.engineView();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->property("title").toString(), QStringLiteral("广告 1"));
    EXPECT_EQ(engine->property("url").toUrl().toString(), url);
    EXPECT_EQ(engine->contextMenuPolicy(), Qt::NoContextMenu);
    w.host.show();
    EXPECT_EQ(engine->geometry(), QRect(0, 0, 82, 80));
}

TEST(WebEngineViews, ReportPagesThatCannotLoad)
{
    EngineWorld w;
    EXPECT_EQ(w.Load(QUrl::fromLocalFile(w.folder.filePath(QStringLiteral("missing.html"))).toString()),
              Outcome::Failed);
    EXPECT_EQ(w.Load(QStringLiteral("http://[::1")), Outcome::Failed);
}

// Without the engine's module every page fails, so a panel stays hidden.
TEST(WebEngineViews, WithoutTheEngineEveryPageFails)
{
    QTemporaryDir empty;
    EngineWorld w(empty.path());
    EXPECT_EQ(w.engineView(), nullptr);
    EXPECT_EQ(w.Load(w.WritePage("<html></html>")), Outcome::Failed);
}

// The page's own right-click event, written into its title, shows that the
// click arrived; a menu open anywhere in the program would be the engine's.
struct RightClickWorld : EngineWorld {
    RightClickWorld()
    {
        const QString url = WritePage("<html><head><title>ready</title></head>"
                                      "<body style=\"margin:0;height:100%\">ad<script>"
                                      "document.addEventListener('contextmenu', function() {"
                                      " document.title = 'right-clicked'; });"
                                      "</script></body></html>");
        loaded = !url.isEmpty() && Load(url) == Outcome::Finished;
        host.show();
    }

    static QMenu* OpenMenu()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
                return menu;
        return nullptr;
    }

    // Right-clicks the page until it reports the click; false when it never does.
    bool RightClick()
    {
        QWidget* engine = engineView();
        if (!engine)
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 20000) {
            QWidget* surface = engine->focusProxy() ? engine->focusProxy() : engine;
            QTest::mouseClick(surface, Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
            if (QTest::qWaitFor([&] { return engine->property("title").toString() == "right-clicked"; }, 1000))
                return true;
        }
        return false;
    }

    bool loaded = false;
};

TEST(WebEngineViews, ARightClickOpensNoMenu)
{
    RightClickWorld w;
    ASSERT_TRUE(w.loaded);
    ASSERT_TRUE(w.RightClick());
    QTest::qWait(500);
    EXPECT_EQ(RightClickWorld::OpenMenu(), nullptr);
}

// The same click on an engine left to its own menu opens one: the test above
// would see it.
TEST(WebEngineViews, ARightClickOnAPlainEngineViewOpensItsMenu)
{
    RightClickWorld w;
    ASSERT_TRUE(w.loaded);
    w.engineView()->setContextMenuPolicy(Qt::DefaultContextMenu);
    ASSERT_TRUE(w.RightClick());
    EXPECT_TRUE(QTest::qWaitFor([] { return RightClickWorld::OpenMenu() != nullptr; }, 5000));
    if (QMenu* menu = RightClickWorld::OpenMenu())
        menu->close();
}

TEST(WebEngineViews, TheHostMayGoFirst)
{
    EngineWorld w;
    const QString url = w.WritePage("<html><head><title>t</title></head></html>");
    ASSERT_EQ(w.Load(url), Outcome::Finished);
    auto host = std::make_unique<QWidget>();
    std::unique_ptr<WebView> view = w.views.CreateWebView(*host);
    host.reset();
    view->Navigate(url);
    view.reset();
}

} // namespace
