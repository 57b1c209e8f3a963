#include "platform/core/UrlSession.h"

#include "platform/core/MainThread.h"
#include "platform/core/Url.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

int errorCodeFor(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError:
        return UrlError::cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
        return UrlError::networkConnectionLost;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        return UrlError::cannotFindHost;
    // The session's own cancels are never reported, so a cancelled transfer is a timeout.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::ProxyTimeoutError:
        return UrlError::timedOut;
    // Qt reports unreachable networks and other socket failures as an unknown network error.
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
        return UrlError::notConnectedToInternet;
    case QNetworkReply::SslHandshakeFailedError:
        return UrlError::secureConnectionFailed;
    default:
        return UrlError::badServerResponse;
    }
}

// Connection failures (and proxy failures) outweigh a status that came before them, so that an
// answer cut short is never taken for a complete one. The errors Qt derives from the status
// itself (404, 500) leave the server's answer to be reported.
bool isConnectionFailure(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

constexpr int maximumRedirects = 16;

// Where a redirect answer leads, when it is to be followed: an http(s) URL that is no less safe
// than the one redirected (https never leads to http).
std::optional<QUrl> redirectTarget(const QNetworkReply& reply, int status) {
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return std::nullopt;
    const QVariant location = reply.attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (!location.isValid()) return std::nullopt;
    const QUrl target = reply.url().resolved(location.toUrl());
    const bool downgrade = reply.url().scheme() == "https" && target.scheme() != "https";
    if (downgrade || !Url::isHttpUrl(target.toString(QUrl::FullyEncoded).toStdString())) return std::nullopt;
    return target;
}

int timeoutMilliseconds(TimeInterval seconds) {
    return int(std::clamp(std::ceil(seconds * 1000.0), 1.0, double(INT_MAX)));
}

} // namespace

// Owns the network manager and the tasks on the session's thread.
class UrlSession::Worker final : public QObject {
public:
    explicit Worker(int timeoutMs) : timeoutMs(timeoutMs) {}

    std::atomic<bool> invalidated{false};

    void start(const std::string& url, Completion completion) {
        if (invalidated) return;
        if (!Url::isHttpUrl(url)) {
            completion(std::nullopt, std::nullopt, UrlError::withCode(UrlError::badUrl));
            return;
        }
        send(QUrl(QString::fromStdString(url), QUrl::StrictMode), {std::move(completion), maximumRedirects});
    }

    // Aborts every task and drops its completion; the manager goes when the thread's loop next
    // runs or ends, since this may run inside one of its replies' signals.
    void shutDown() {
        invalidated = true;
        std::vector<QNetworkReply*> replies;
        for (const auto& task : tasks)
            replies.push_back(task.first);
        for (QNetworkReply* reply : replies)
            reply->abort();
        tasks.clear();
        if (manager) manager->deleteLater();
        manager = nullptr;
    }

private:
    struct Task {
        Completion completion;
        int redirectsLeft;
    };

    QNetworkAccessManager& networkManager() {
        if (!manager) manager = new QNetworkAccessManager(this);
        return *manager;
    }

    // Redirects are followed here rather than by Qt, whose own following at times sends the
    // redirected request a second time on a kept-alive connection.
    void send(const QUrl& url, Task task) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(timeoutMs);
        QNetworkReply* reply = networkManager().get(request);
        tasks.emplace(reply, std::move(task));
        connect(reply, &QNetworkReply::finished, this, [this, reply] { finished(reply); });
    }

    void finished(QNetworkReply* reply) {
        auto task = tasks.extract(reply);
        reply->deleteLater();
        if (task.empty() || invalidated) return;
        const QNetworkReply::NetworkError error = reply->error();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (isConnectionFailure(error) || !status.isValid()) {
            task.mapped().completion(std::nullopt, std::nullopt, UrlError::withCode(errorCodeFor(error)));
            return;
        }
        // A redirect that is not followed is reported as the server's answer.
        if (const auto target = redirectTarget(*reply, status.toInt());
            target && task.mapped().redirectsLeft > 0) {
            --task.mapped().redirectsLeft;
            send(*target, std::move(task.mapped()));
            return;
        }
        const QByteArray bytes = reply->isOpen() ? reply->readAll() : QByteArray();
        // The completion may end the session; nothing here touches the session after it.
        task.mapped().completion(Data(bytes.begin(), bytes.end()), status.toInt(), std::nullopt);
    }

    const int timeoutMs;
    QNetworkAccessManager* manager = nullptr; // a child of this worker
    std::unordered_map<QNetworkReply*, Task> tasks;
};

struct UrlSession::Impl {
    std::unique_ptr<QThread> thread = std::make_unique<QThread>();
};

UrlSession::UrlSession(TimeInterval timeoutInterval)
    : impl(std::make_unique<Impl>()), worker(std::make_unique<Worker>(timeoutMilliseconds(timeoutInterval))) {
    impl->thread->setObjectName("UrlSession");
    worker->moveToThread(impl->thread.get());
    impl->thread->start();
}

UrlSession::~UrlSession() {
    worker->invalidated = true;
    if (QThread::currentThread() == impl->thread.get()) {
        // On its own thread (in a completion, or releasing one): the thread cannot wait for itself, so it
        // ends once back in its loop, and the main thread reaps it.
        worker->shutDown();
        worker.release()->deleteLater();
        impl->thread->quit();
        MainThread::post([finished = impl->thread.release()] {
            finished->wait();
            delete finished;
        });
        return;
    }
    if (QCoreApplication::closingDown() || !QCoreApplication::instance()) {
        // The application is going away (a session released with the last posted work): queued calls
        // no longer reach the thread, so it is stopped directly and its objects go with it here.
        impl->thread->quit();
        impl->thread->wait();
        worker.reset();
        return;
    }
    QMetaObject::invokeMethod(
        worker.get(),
        [w = worker.get()] {
            w->shutDown();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    impl->thread->wait();
    // Deferred deletions ran when the thread ended; the worker itself holds nothing more.
    worker.reset();
}

void UrlSession::dataTask(const std::string& url, Completion completion) {
    if (worker->invalidated) return;
    QMetaObject::invokeMethod(
        worker.get(),
        [w = worker.get(), url, completion = std::move(completion)]() mutable {
            w->start(url, std::move(completion));
        },
        Qt::QueuedConnection);
}

void UrlSession::invalidateAndCancel() {
    worker->invalidated = true;
    QMetaObject::invokeMethod(
        worker.get(), [w = worker.get()] { w->shutDown(); }, Qt::QueuedConnection);
}

} // namespace platform
