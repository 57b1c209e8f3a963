#pragma once

#include "platform/core/Data.h"
#include "platform/core/InstanceCounted.h"
#include "platform/core/Rgba.h"
#include "platform/core/TimeInterval.h"
#include "platform/core/Timer.h"
#include "platform/core/Value.h"
#include "sync/dates/DayCode.h"
#include "sync/files/RinksFile.h"
#include "sync/master/AppVersion.h"
#include "sync/records/RinkListOwner.h"
#include "sync/records/SessionKind.h"
#include "sync/records/SessionKindTable.h"
#include "sync/refresh/DataSource.h"
#include "sync/rink/RinkDataOwner.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class RinkData;
class RinkInfo;

// The application's store of master data: the rink list, the names and colours of the session
// kinds, the data server's base URL, the versions the server announces, the master refresh and
// the stores of the rinks that windows have shown. One per application run: while it lives it is
// dataModel() and the owner of the rink list and of the rink stores. Every field is guarded by
// the data source's lock, held only around the accesses themselves.
class DataModel final : public DataSource,
                        public RinkListOwner,
                        public RinkDataOwner,
                        public std::enable_shared_from_this<DataModel>,
                        platform::InstanceCounted<DataModel> {
public:
    // The data server of a fresh installation.
    static constexpr const char* defaultServerURL = "https://data.glissara.example/glissara";
    // Normal interval, retries after a connection error, a server error or invalid data, and a new
    // date mismatch, and the shortest timer.
    static constexpr RefreshIntervals masterIntervals{172800, 600, 14400, 1800, 2.0};
    static constexpr platform::TimeInterval freeMemoryInterval = 600;
    // A rink store not shown for longer is not kept at quit.
    static constexpr platform::TimeInterval recentRinkLifetime = 2419200;

    enum class Logo { light, dark };

    static std::shared_ptr<DataModel> create();
    ~DataModel() override;

    // Launch: reads the cached master files, takes the saved keys, keeps the saved rink stores
    // whose rinks are listed and starts the memory sweep and the refresh timer. Main thread.
    void restoreState(const platform::Value::Dictionary& state);
    // Quit: stops every timer, drops the stores not shown for 28 days, tidies the
    // application-support folder and writes the keys into `state`. Main thread.
    void saveState(platform::Value::Dictionary& state);

    // Lookups by halving over the lists sorted by rink ID.
    std::shared_ptr<RinkInfo> rinkInfo(std::int64_t rinkID) const;
    // The rink's store, made and kept on first use. Main thread.
    std::shared_ptr<RinkData> rinkData(std::int64_t rinkID);
    std::vector<std::shared_ptr<RinkInfo>> rinkList() const;
    std::vector<std::shared_ptr<RinkData>> recentRinks() const;
    std::string sessionName(SessionKind kind);
    platform::Rgba sessionColor(SessionKind kind);
    std::vector<std::string> sessionNames() const;
    std::vector<platform::Rgba> sessionColors() const;

    std::string glissaraServerURL() const;
    // False, and nothing changed, for a URL that is not http or https or has a query or fragment. A new URL
    // refreshes at once as a manual refresh; while a refresh runs, one more follows as soon as it ends. Main
    // thread.
    bool setServerURL(const std::string& url);

    // The master refresh.
    void performRefresh();
    // Main thread.
    void refreshNow() override;
    // A manual refresh that also tells when no newer version exists. Main thread.
    void checkForAppUpdate();
    std::string name() const override;

    // What the server announced of the application's versions.
    std::string applicationUpdateURL() const;
    PackedVersion currentVersion() const;
    PackedVersion minimumVersion() const;
    bool applicationUpdateAvailable() const;
    bool applicationUpdateRequired() const;
    DayCode updateReminderDueDate() const;
    // The dates that "root.b1" announced for "defs.b1" and "rinks.b1".
    std::optional<platform::TimeInterval> defsFileDate() const;
    std::optional<platform::TimeInterval> rinksFileDate() const;

    // The sweep of expired images and PDFs of every rink store, and its repeating timer (none
    // before restoreState and after saveState). Main thread.
    void freeMemory();
    platform::Timer* freeMemoryTimer() const { return freeMemoryTimer_.get(); }

    // Removes the JSON files and the folders of rinks without a store.
    void cleanupAppSupportFolder(const std::filesystem::path& folder);

    // The handlers of the received master files and logos.
    void readRootData(const platform::Data& body);
    void readDefsData(const platform::Data& body);
    void readRinksData(const platform::Data& body);
    void saveLogo(const platform::Data& bytes, const std::shared_ptr<RinkInfo>& rink, Logo logo);

    // RinkListOwner
    void downloadLogo(const std::shared_ptr<RinkInfo>& rink) override;
    void downloadDarkLogo(const std::shared_ptr<RinkInfo>& rink) override;
    std::recursive_mutex& rinkListLock() const override { return sourceLock(); }
    std::shared_ptr<const void> notificationSender() const override;

    // RinkDataOwner
    std::shared_ptr<RinkInfo> rinkInfoForID(std::int64_t rinkID) const override { return rinkInfo(rinkID); }
    // True only while restoreState runs.
    bool appIsLaunching() const override;

protected:
    std::shared_ptr<const void> sourceSender() const override { return notificationSender(); }
    void fireRefresh() override;
    std::optional<platform::TimeInterval> nextRefreshTime(const RefreshState& state,
                                                          platform::TimeInterval now) const override;
    void traceNextRefresh(platform::TimeInterval interval) const override;
    void reportHTTPError(int statusCode, const std::string& url) override;
    void reportTransportError(const std::optional<platform::UrlError>& error,
                              const std::string& url) override;

private:
    DataModel();

    // GET of a file below the server URL; its handler runs with the body of a successful answer.
    void requestServerFile(const std::string& path, Handler handler);
    void requestLogo(const std::shared_ptr<RinkInfo>& rink, Logo logo);

    void readDefsFile();
    void readRinksFile();
    void readRinksJSON(const std::filesystem::path& file);
    void replaceRinkList(std::vector<RinkRecord> records);
    void restoreRecentRinks(const platform::Value* saved);
    void restoreKeys(const platform::Value::Dictionary& state);
    void purgeRecentRinks(platform::TimeInterval now);
    void removeDeletedRecentRinks();

    // The user's request of the running refresh, cleared by its first reported failure and by
    // the handling of "root.b1": true when it was set.
    bool takeManualRefresh();
    void presentRefreshFailure(const std::string& informativeText);
    void logInvalidData(const std::string& fileName);
    // False (with the mismatch logged and recorded) when the announced date is set and differs.
    bool checkFileDate(const std::string& fileName, platform::TimeInterval fileDate,
                       std::optional<platform::TimeInterval> announced);

    // Guarded by the lock.
    std::string glissaraServerURL_ = defaultServerURL;
    SessionKindTable sessionKinds;
    std::vector<std::shared_ptr<RinkInfo>> rinkList_;
    std::vector<std::shared_ptr<RinkData>> recentRinks_;
    std::string applicationUpdateURL_;
    PackedVersion currentVersion_ = 0;
    PackedVersion minimumVersion_ = 0;
    std::optional<platform::TimeInterval> defsFileDate_;
    std::optional<platform::TimeInterval> rinksFileDate_;
    DayCode updateReminderDueDate_ = 0;
    bool applicationUpdateRequired_ = false;
    bool applicationUpdateAvailable_ = false;
    bool isManualRefresh = false;
    bool isCheckForAppUpdate = false;
    bool appIsLaunching_ = false;
    // The server URL changed while a refresh ran: one more refresh follows its end.
    bool refreshForNewServerURL = false;
    // The server URL of the running refresh.
    std::string refreshServerURL;

    // Main thread only.
    std::unique_ptr<platform::Timer> freeMemoryTimer_;
};

// The data model that lives now (the one made last), none before the first and after it is gone.
DataModel* dataModel();
