#pragma once

#include "platform/prop_plugin.h"

#include <QString>

#include <memory>

class QPluginLoader;

// Finds the props plug-in library in the program folder's plugin/tools/ and
// creates its component. The library stays loaded once loaded: texts and
// pictures the client keeps may point into it.
class QtPropPluginLoader : public PropPluginLoader {
public:
    static constexpr const char* PluginFolder = "plugin/tools/";
    static constexpr const char* PluginFile = "libPropDll.so";

    explicit QtPropPluginLoader(const QString& programFolder);
    ~QtPropPluginLoader() override;

    // Nothing when the library is absent, does not load, is no props plug-in
    // or its component throws as it is made. Releasing the component deletes it; the next call makes a new one.
    PropPluginHandle CreatePropPlugin() override;

    QString LibraryPath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QPluginLoader> m_loader;
};
