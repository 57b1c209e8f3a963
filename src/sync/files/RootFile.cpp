/*
 * Decodes two versions, an update URL and a dated file list; the discarded reads keep the decoder
 * in step with the text behind them.
 */
#include "sync/files/RootFile.h"

std::optional<RootFile> RootFile::decode(DataDecoder& decoder) {
    RootFile file;
    file.currentVersion = decoder.getInt64();
    file.minimumVersion = decoder.getInt64();
    decoder.getInt64(); // two fields this version does not use
    decoder.getInt64();
    file.updateURL = decoder.getString();
    auto files = readDatedFiles(decoder);
    if (!files) return std::nullopt;
    file.fileDates = std::move(*files);
    return file;
}
