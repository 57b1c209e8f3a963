#include "platform/core/NetworkEngine.h"

#include "platform/core/Clock.h"
#include "platform/core/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

constexpr int maximumRedirects = 16;
// As many connections to one server as a parallel fetch of a whole folder uses, and as many
// transfers at once: the others wait here, not in libcurl, so that the idle timeout of a transfer
// starts when it runs rather than when it was queued behind a long sync.
constexpr long connectionsPerHost = 16;
constexpr std::size_t runningTransfers = connectionsPerHost;
// The longest the loop sleeps while transfers run: the idle check reads the platform clock at
// least this often, so a timeout has sub-second resolution and a clock that a test moves is seen.
constexpr long checkIntervalMs = 50;
// A length announced by the server is only a hint for the first allocation.
constexpr curl_off_t largestReservation = 64 << 20;

struct Transfer {
    std::uint64_t owner = 0;
    TimeInterval idleTimeout = 0;
    NetworkEngine::Finished finished;
    CURL* easy = nullptr;
    Data body;
    TimeInterval lastActivity = 0;
    int redirectsLeft = maximumRedirects;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

size_t receiveBody(char* bytes, size_t size, size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    const size_t length = size * count;
    if (transfer.body.empty()) {
        curl_off_t announced = -1;
        curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (announced > 0) transfer.body.reserve(std::size_t(std::min(announced, largestReservation)));
    }
    transfer.body.insert(transfer.body.end(), bytes, bytes + length);
    transfer.lastActivity = Clock::now();
    return length;
}

size_t receiveHeader(char*, size_t size, size_t count, void* context) {
    static_cast<Transfer*>(context)->lastActivity = Clock::now();
    return size * count;
}

// The idle timeout, on the platform clock rather than libcurl's whole-second low-speed limit.
int checkIdle(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<const Transfer*>(context);
    return Clock::now() - transfer.lastActivity > transfer.idleTimeout ? 1 : 0;
}

long connectTimeoutMs(TimeInterval seconds) {
    return long(std::clamp(std::ceil(seconds * 1000.0), 1.0, 1.0e9));
}

bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string_view info(CURL* easy, CURLINFO what) {
    const char* text = nullptr;
    curl_easy_getinfo(easy, what, &text);
    return text ? std::string_view(text) : std::string_view();
}

// Where a redirect answer leads, when it is to be followed: an http(s) URL that is no less safe
// than the one redirected.
std::optional<std::string> redirectTarget(CURL* easy, long status) {
    if (!isRedirect(status)) return std::nullopt;
    const std::string_view target = info(easy, CURLINFO_REDIRECT_URL);
    const bool downgrade =
        info(easy, CURLINFO_EFFECTIVE_URL).starts_with("https:") && !target.starts_with("https:");
    if (target.empty() || downgrade || !Url::isHttpUrl(target)) return std::nullopt;
    return std::string(target);
}

} // namespace

// Owns the multi handle and every running transfer; only its thread touches them.
class NetworkEngine::Loop final {
public:
    Loop() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, connectionsPerHost);
        curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, 4 * connectionsPerHost);
        thread = std::thread([this] { run(); });
    }

    void start(std::uint64_t owner, const std::string& url, TimeInterval idleTimeout, Finished finished) {
        auto transfer = std::make_unique<Transfer>();
        transfer->owner = owner;
        transfer->idleTimeout = idleTimeout;
        transfer->finished = std::move(finished);
        transfer->easy = curl_easy_init();
        configure(*transfer, url);
        post({std::move(transfer), 0});
    }

    void cancel(std::uint64_t owner) { post({nullptr, owner}); }

private:
    // A transfer to begin, or the owner whose transfers end; taken in the order given.
    struct Command {
        std::unique_ptr<Transfer> transfer;
        std::uint64_t cancelledOwner;
    };

    void post(Command command) {
        {
            std::lock_guard lock(mutex);
            commands.push_back(std::move(command));
        }
        curl_multi_wakeup(multi);
    }

    static void configure(Transfer& transfer, const std::string& url) {
        CURL* easy = transfer.easy;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        // An empty proxy overrides every proxy variable of the environment.
        curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_NETRC, long(CURL_NETRC_IGNORED));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs(transfer.idleTimeout));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, receiveBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, receiveHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, checkIdle);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    }

    void run() {
        pthread_setname_np(pthread_self(), "Network");
        for (;;) {
            takeCommands();
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &left))
                if (message->msg == CURLMSG_DONE) ended(message->easy_handle, message->data.result);
            curl_multi_poll(multi, nullptr, 0, transfers.empty() ? 60'000 : checkIntervalMs, nullptr);
        }
    }

    void takeCommands() {
        std::vector<Command> taken;
        {
            std::lock_guard lock(mutex);
            taken.swap(commands);
        }
        for (Command& command : taken) {
            if (command.transfer) {
                waiting.push_back(std::move(command.transfer));
                continue;
            }
            std::erase_if(waiting,
                          [&](const auto& transfer) { return transfer->owner == command.cancelledOwner; });
            for (auto it = transfers.begin(); it != transfers.end();) {
                if (it->second->owner != command.cancelledOwner) {
                    ++it;
                    continue;
                }
                curl_multi_remove_handle(multi, it->first);
                it = transfers.erase(it);
            }
        }
        beginWaiting();
    }

    // Starts waiting transfers, in the order given, while there is room.
    void beginWaiting() {
        while (!waiting.empty() && transfers.size() < runningTransfers) {
            std::unique_ptr<Transfer> transfer = std::move(waiting.front());
            waiting.pop_front();
            transfer->lastActivity = Clock::now();
            CURL* easy = transfer->easy;
            transfers.emplace(easy, std::move(transfer));
            curl_multi_add_handle(multi, easy);
        }
    }

    void ended(CURL* easy, CURLcode code) {
        const auto found = transfers.find(easy);
        if (found == transfers.end()) return;
        Transfer& transfer = *found->second;
        curl_multi_remove_handle(multi, easy);
        Result result;
        if (code != CURLE_OK) {
            long systemError = 0;
            curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &systemError);
            result.error = UrlError::withCode(urlErrorCode(code, systemError));
        } else {
            long status = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
            if (const auto target = redirectTarget(easy, status); target && transfer.redirectsLeft > 0) {
                --transfer.redirectsLeft;
                transfer.body.clear();
                curl_easy_setopt(easy, CURLOPT_URL, target->c_str());
                transfer.lastActivity = Clock::now();
                curl_multi_add_handle(multi, easy);
                return;
            }
            if (status > 0) {
                result.body = std::move(transfer.body);
                result.statusCode = int(status);
            } else {
                result.error = UrlError::withCode(UrlError::badServerResponse);
            }
        }
        const Finished finished = std::move(transfer.finished);
        transfers.erase(found);
        finished(std::move(result));
        beginWaiting();
    }

    std::mutex mutex;
    std::vector<Command> commands;
    CURLM* multi = nullptr;
    std::deque<std::unique_ptr<Transfer>> waiting;                  // the thread's own
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> transfers; // the thread's own, running
    std::thread thread;
};

NetworkEngine::NetworkEngine() : loop(std::make_unique<Loop>()) {}

NetworkEngine& NetworkEngine::shared() {
    // Never destroyed: its thread may still wait for the network while the process ends.
    static NetworkEngine* const engine = new NetworkEngine();
    return *engine;
}

std::uint64_t NetworkEngine::newOwner() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void NetworkEngine::start(std::uint64_t owner, const std::string& url, TimeInterval idleTimeout,
                          Finished finished) {
    loop->start(owner, url, idleTimeout, std::move(finished));
}

void NetworkEngine::cancel(std::uint64_t owner) {
    loop->cancel(owner);
}

// libcurl's result codes as URL errors:
//   could not resolve the host or proxy                      cannotFindHost
//   could not connect, the network unreachable or down       notConnectedToInternet
//   could not connect, any other reason (refused)            cannotConnectToHost
//   timed out, or the idle check stopped the transfer        timedOut
//   answer cut short, nothing received, send or receive      networkConnectionLost
//   failed
//   TLS handshake, certificate or host name verification     secureConnectionFailed
//   malformed URL, a scheme other than http(s)               badUrl
//   anything else (an answer that is not HTTP, a bad         badServerResponse
//   encoding)
int NetworkEngine::urlErrorCode(int curlCode, long systemError) {
    switch (curlCode) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return UrlError::cannotFindHost;
    case CURLE_COULDNT_CONNECT:
        return systemError == ENETUNREACH || systemError == ENETDOWN ? UrlError::notConnectedToInternet
                                                                     : UrlError::cannotConnectToHost;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_ABORTED_BY_CALLBACK:
        return UrlError::timedOut;
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return UrlError::networkConnectionLost;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return UrlError::secureConnectionFailed;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return UrlError::badUrl;
    default:
        return UrlError::badServerResponse;
    }
}

} // namespace platform
