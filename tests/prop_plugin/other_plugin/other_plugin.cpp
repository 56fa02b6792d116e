#include <QObject>
#include <QtPlugin>

// A Qt plug-in of another kind, which the props loader must turn down.
class OtherPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.mahjongtable.OtherPlugin/1.0")
};

#include "other_plugin.moc"
