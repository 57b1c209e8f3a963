#include "sync/RinkData.h"

// Photos, document previews and PDFs are not downloaded yet: these requests and the upkeep of
// the "Photos" and "Documents" folders do nothing.

void RinkData::requestPhotoImage(const std::shared_ptr<Photo>&, const std::string&, int) {}

void RinkData::requestDocumentThumbnail(const std::shared_ptr<Doc>&, const std::string&, int) {}

void RinkData::requestDocument(const std::shared_ptr<Doc>&, const std::string&) {}

void RinkData::syncPhotoFiles() {}

void RinkData::syncDocumentFiles() {}
