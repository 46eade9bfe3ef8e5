#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Timer.h"
#include "engine/data/Record.h"
#include "engine/web/WebRequest.h"

namespace qv {

/// Takes a reply's body, or nothing when the request failed, went unanswered or got an empty reply.
using RequestDoneDelegate = std::function<void(const std::optional<std::string>& dataText)>;

/// Runs the HTTP requests of its object. Each delivers exactly once, within `kTimeLimit`, to the callback that it was
/// made for; requests still under way when the component goes deliver nothing.
class HttpHelper : public Component {
public:
    /// Seconds of real time.
    static constexpr float kTimeLimit = 10;

    /// The object's helper, added if need be, with the callback for the next request.
    static HttpHelper& getHttpHelper(SceneObject& gameObj, RequestDoneDelegate callbackFun);
    static void destoryHttpHelper(SceneObject& gameObj);

    void requestHttpPost(const std::string& url, Record dataDic);
    void requestHttp(const std::string& url);

    void onDestroy() override { requests_.clear(); }

private:
    struct Request {
        RequestDoneDelegate callback;
        std::unique_ptr<WebRequest> transfer;
        Timer deadline;
        /// Holds an offline request back for a frame.
        Timer start;
    };
    using RequestRef = std::list<Request>::iterator;

    RequestRef open(const std::string& url);
    WebRequest::Callback deliveryTo(RequestRef request);
    void onRequestFinish(RequestRef request, const WebReply& reply);

    RequestDoneDelegate nextCallback_;
    std::list<Request> requests_;
};

}  // namespace qv
