#pragma once

#include <QByteArray>
#include <QString>

#include <array>

class PictureControl;

// Picture ids by role. Entries hold the id as text, as the tables always did;
// callers convert an entry before loading.
struct PictureIdTables {
    std::array<QString, 20> ButtonPicIds;
    std::array<QString, 184> TilePicIds;
    std::array<QString, 18> OperationPicIds;
    std::array<QString, 16> DicePicIds;
    std::array<QString, 9> ActionPicIds;
    std::array<QString, 20> FacePicIds;
    std::array<QString, 8> DialogPicIds;
    std::array<QString, 4> CompassPicIds;
    std::array<QString, 16> VideoButtonPicIds;
    std::array<QString, 6> VideoWindowPicIds;
    std::array<QString, 6> DiceValuePicIds;
};

// Fills the tables; only the toolbar buttons differ on the small screen.
void InitResourceIds(PictureIdTables& tables, float scaleX);

// The whole file of a compiled-in picture; empty when there is none.
QByteArray PictureResourceBytes(int id);

// Loads a compiled-in picture by id into a control. On failure the control
// keeps its picture.
class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    virtual bool LoadGifResource(int id, PictureControl& target) = 0;
    bool LoadGifResource(const QString& id, PictureControl& target);
};

// Pictures compiled into the program, at ":/pictures/<id>".
class ResourcePictureLoader : public PictureLoader {
public:
    using PictureLoader::LoadGifResource;
    bool LoadGifResource(int id, PictureControl& target) override;
};
