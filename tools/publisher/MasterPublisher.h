#pragma once

#include "publisher/Description.h"
#include "publisher/ServerFolder.h"

#include <string>

// Writes the master files at the server's base: the rink logos below "logos", "rinks.b1",
// "defs.b1" and "root.b1"; each file before the file that announces it. The rinks' own files must
// be written already.
class MasterPublisher final {
public:
    // `serverUrl` stands in for every rink's server URL that the description leaves empty.
    MasterPublisher(const Description& description, std::string serverUrl, ServerFolder& folder);

    void publish();

private:
    // Writes the logo when there is one and returns its path, else "".
    std::string writeLogo(const RinkDescription& rink, const std::optional<LogoDescription>& logo,
                          const std::string& suffix);
    void writeRinks();
    void writeDefs();
    void writeRoot();

    const Description& description;
    std::string serverUrl;
    ServerFolder& folder;
};
