/*
 * Builds the plug-in path once; each call then checks the file, makes the QPluginLoader on first
 * need and asks it for the root object, turning every failure into a null handle and a warning.
 * The handle's deleter deletes only the root object, and the loader is kept, so the library stays
 * loaded.
 */
#include "platform/qt_prop_plugin_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPluginLoader>
#include <QPointer>
#include <QtDebug>

#include <exception>

QtPropPluginLoader::QtPropPluginLoader(const QString& programFolder)
    : m_path(QDir(programFolder).filePath(QString::fromLatin1(PluginFolder) + QString::fromLatin1(PluginFile)))
{
}

QtPropPluginLoader::~QtPropPluginLoader() = default;

PropPluginHandle QtPropPluginLoader::CreatePropPlugin()
{
    if (!QFileInfo::exists(m_path))
        return nullptr;
    // Made once and reused, so every later call asks the same loaded library for its root object.
    if (!m_loader)
        m_loader = std::make_unique<QPluginLoader>(m_path);
    // The plug-in's factory makes a new root object once the last one was
    // deleted; its constructor is the plug-in's code, and may throw anything.
    QObject* root = nullptr;
    try {
        root = m_loader->instance();
    } catch (const std::exception& error) {
        qWarning().noquote() << "props plug-in" << m_path << "failed as it was made:" << error.what();
        return nullptr;
    } catch (...) {
        qWarning().noquote() << "props plug-in" << m_path << "failed as it was made";
        return nullptr;
    }
    if (!root) {
        qWarning().noquote() << "props plug-in not loaded:" << m_loader->errorString();
        return nullptr;
    }
    PropPlugin* const plugin = qobject_cast<PropPlugin*>(root);
    if (!plugin) {
        qWarning().noquote() << "props plug-in" << m_path << "is no props plug-in:" << m_loader->errorString();
        // Only here is the library unloaded and the loader dropped, so the next call starts over
        // with a fresh loader.
        m_loader->unload();
        m_loader.reset();
        return nullptr;
    }
    // A guarded pointer: if the root object is deleted elsewhere first, data() is null and the
    // deleter's delete does nothing.
    const QPointer<QObject> component(root);
    return PropPluginHandle(plugin, [component](PropPlugin*) { delete component.data(); });
}
