/*
 * Sends HTTP requests for a scene object and hands the outcome to a callback. getHttpHelper stores
 * the callback and the request made next copies it into its own list entry, so the two calls
 * belong together. The web reply and the deadline both end in onRequestFinish.
 */
#include "game/foundation/server/HttpHelper.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "game/foundation/data/PlayerDataMgr.h"

namespace qv {

QV_COMPONENT(HttpHelper, Component) {}

HttpHelper& HttpHelper::getHttpHelper(SceneObject& gameObj, RequestDoneDelegate callbackFun) {
    HttpHelper& helper = gameObj.getOrAdd<HttpHelper>();
    helper.nextCallback_ = std::move(callbackFun);
    return helper;
}

void HttpHelper::destoryHttpHelper(SceneObject& gameObj) {
    if (auto* helper = gameObj.get<HttpHelper>()) helper->destroyNow();
}

void HttpHelper::requestHttpPost(const std::string& url, Record dataDic) {
    const RequestRef request = open(url);
    const auto start = [this, url, form = std::move(dataDic), request] {
        request->transfer = WebRequest::post(url, form, deliveryTo(request));
    };
    if (!PlayerDataMgr::getInstance().offlineMode) {
        start();
        return;
    }
    // Offline, a request is made all the same, a frame later.
    request->start = eachFrame(this, [start, waited = false]() mutable {
        // The first call only sets waited and returns true to be called again; the second sends
        // the request and returns false to end.
        if (!std::exchange(waited, true)) return true;
        start();
        return false;
    });
}

void HttpHelper::requestHttp(const std::string& url) {
    const RequestRef request = open(url);
    request->transfer = WebRequest::get(url, deliveryTo(request));
}

HttpHelper::RequestRef HttpHelper::open(const std::string& url) {
    log::info("{}", url);
    // A list keeps this iterator valid while other requests come and go; the timers and the
    // transfer's callback use it until onRequestFinish erases the entry.
    const RequestRef request = requests_.insert(requests_.end(), {.callback = nextCallback_});
    const auto giveUp = [this, request] { onRequestFinish(request, {.error = "no answer in time"}); };
    request->deadline = after(kTimeLimit, this, giveUp, Clock::Real);
    return request;
}

WebRequest::Callback HttpHelper::deliveryTo(RequestRef request) {
    return std::bind_front(&HttpHelper::onRequestFinish, this, request);
}

void HttpHelper::onRequestFinish(RequestRef request, const WebReply& reply) {
    // Moved out first, because the entry that owns it is erased before it runs. A callback that
    // makes a new request therefore finds the old one gone.
    const RequestDoneDelegate callback = std::move(request->callback);
    request->deadline.cancel();
    request->start.cancel();
    requests_.erase(request);

    if (!reply.error.empty()) log::warning("error:{}", reply.error);
    const bool hasBody = reply.error.empty() && !reply.body.empty();
    if (callback) callback(hasBody ? std::optional(reply.body) : std::nullopt);
}

}  // namespace qv
