#pragma once

#include <memory>

namespace platform {
class Window;
}
class Doc;
class Photo;
class PhotoAlbum;

// What the photo grids, the photo page and the document collection ask of the main window that
// shows them: to open what the user chose, and to go back.
class MediaWindowProtocol {
public:
    virtual ~MediaWindowProtocol() = default;

    // The window the views follow for becoming and resigning main.
    virtual platform::Window* window() = 0;
    virtual void openAlbum(const std::shared_ptr<PhotoAlbum>& album) = 0;
    virtual void openPhoto(const std::shared_ptr<Photo>& photo) = 0;
    virtual void openDocument(const std::shared_ptr<Doc>& document) = 0;
    // From a photo back to its album, or from an album or a document back to its collection.
    virtual void back() = 0;
};
