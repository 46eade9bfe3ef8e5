/*
 * Plays the game's account client against servers on this machine that answer badly, and checks
 * that the player's money, belongings, settings and way into the game come through unharmed. A
 * Kind describes one request and its good reply, badAnswersFor() turns that reply into a table of
 * damaged ones, and the fixture plays each in turn: reset, send, let the traffic die down, run
 * past the time limit, then compare with what was noted before. The good reply is played last, so
 * a client that simply ignored all replies would fail too. The client and the player's data are
 * singletons shared by all cases, so startCase() must come before each play(). The server runs on
 * threads of its own, and the tests follow its progress through counters kept under a mutex.
 */
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "game/battle/CustomizeMgr.h"
#include "game/battle/WeaponMgr.h"
#include "game/foundation/Main.h"
#include "game/foundation/config/BasisXmlMgr.h"
#include "game/foundation/data/PlayerDataMgr.h"
#include "game/foundation/message/MessagerMgr.h"
#include "game/foundation/server/HttpHelper.h"
#include "game/foundation/server/UserMsgController.h"
#include "game/foundation/ui/LoadingBox.h"
#include "game/foundation/ui/LocalizationText.h"
#include "game/foundation/ui/PopupInput.h"
#include "game/foundation/ui/PopupMsgBox.h"
#include "game/foundation/ui/PopupReward.h"
#include "servers/accounts/Certificate.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StoredSettings.h"

namespace qv {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

constexpr const char* kGuestPassword = "482917";
constexpr const char* kAccountPassword = "pw-account-7731";
constexpr const char* kDevice = "device-A";
constexpr const char* kAccount = "ada-account";
// The player's starting money. Expected sums are worked out from these two, so a claim of 2000
// must end at 7000 banknotes.
constexpr int kBanknotes = 5000;
constexpr int kGold = 500;
constexpr const char* kStorePage = "https://store.test/android";

/// How the server answers.
enum class Manner {
    // The default, so that an Answer given just a label and a body is sent in full.
    Whole,
    /// States a longer body than it sends, then closes the connection.
    CutShort,
    /// Never answers, until the case is over.
    Hangs,
    /// Is no HTTPS server at all: sends bytes of no protocol, or closes each connection at once.
    Garbage,
    // Handled by the same RawServer as Garbage; what tells them apart is the empty body, for which
    // nothing is sent before the close.
    Closes,
};

// Filled by position in the tables below, so the order of the fields matters: label, body, status,
// manner. The label is used in the failure trace alone.
struct Answer {
    std::string label;
    std::string body;
    int status = 200;
    Manner manner = Manner::Whole;
};

/// Takes connections on a port of this machine, and answers each with the same bytes before closing it.
class RawServer {
public:
    // The socket listens before the thread starts, so a client may connect as soon as the
    // constructor returns, even if accept() has not been reached yet.
    explicit RawServer(std::string bytes) : socket_(::socket(AF_INET, SOCK_STREAM, 0)), bytes_(std::move(bytes)) {
        // Port 0 lets the system pick a free port, which getsockname() then reads back; a fixed
        // one could clash with another process.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(socket_, 8) != 0) {
            throw std::runtime_error("cannot listen on this machine");
        }
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            // Ends when accept() fails, which the destructor brings about by shutting the socket
            // down. The request is not read: the bytes go out at once, whatever the client has
            // sent.
            for (int peer; (peer = ::accept(socket_, nullptr, nullptr)) >= 0;) {
                // The client may have hung up already. Without MSG_NOSIGNAL the write would then
                // raise SIGPIPE and end the whole test process.
                if (!bytes_.empty()) (void)::send(peer, bytes_.data(), bytes_.size(), MSG_NOSIGNAL);
                ::close(peer);
            }
        });
    }
    ~RawServer() {
        ::shutdown(socket_, SHUT_RDWR);
        // The socket is closed after the join, since the thread still uses its number until then,
        // and a closed number can be given to another file.
        thread_.join();
        ::close(socket_);
    }
    // Says https although no TLS is spoken here, so the client's handshake is what fails.
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/Quorvane/"; }

private:
    int socket_;
    std::string bytes_;
    int port_ = 0;
    std::thread thread_;
};

/// An HTTPS server with the account server's certificate and addresses, which answers each servlet as it is told and
/// refuses the others.
class FakeAccountServer {
public:
    explicit FakeAccountServer(const fs::path& folder)
        : certificate_(accounts::Certificate::inFolder(folder, {})),
          server_(certificate_.certificateFile.c_str(), certificate_.keyFile.c_str()) {
        // Else a small answer would wait for the client to acknowledge its headers.
        server_.set_tcp_nodelay(true);
        // The group in the pattern catches the servlet's name, which serve() looks up as
        // matches[1].
        server_.Post(R"(/Quorvane/(\w+))", [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        });
        // Binding is split from listening so that the port is known before the thread starts.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server runs, because stop() has no effect on one
        // that is not running yet, and the destructor's join would wait for good.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~FakeAccountServer() {
        // Comes first: a handler that still hangs would keep its worker thread busy, and the
        // server's thread cannot end before its workers do.
        endCase();
        server_.stop();
        thread_.join();
    }

    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/Quorvane/"; }
    const fs::path& certificate() const { return certificate_.certificateFile; }

    // Drops what was set before, so one servlet is answered at a time and a request to any other
    // gets the 404 of serve().
    void answer(const std::string& servlet, Answer answer) {
        const std::scoped_lock lock(mutex_);
        answers_.clear();
        answers_[servlet] = std::move(answer);
    }
    /// Lets every request that hangs go.
    void endCase() {
        const std::scoped_lock lock(mutex_);
        // A count rather than a flag, so nothing has to be set back: a request waits for the round
        // to differ from the one it came in, and requests of the next case wait for the next
        // change.
        ++round_;
        released_.notify_all();
    }
    /// Requests that have come in.
    int seen() const {
        const std::scoped_lock lock(mutex_);
        return seen_;
    }
    /// Requests whose answer is neither sent in full nor held back.
    int inFlight() const {
        const std::scoped_lock lock(mutex_);
        // A request that hangs counts as seen and pending: 1 - 0 - 1 = 0, so settle() need not
        // wait for it. Once endCase() lets it go, pending falls to 0 and the result is 1 until its
        // late answer is done with.
        return seen_ - sent_ - pending_;
    }

private:
    // Runs on the server's worker threads, while the test changes and reads the same fields from
    // its own; hence the lock from the first line.
    void serve(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        ++seen_;
        const auto found = answers_.find(request.matches[1]);
        // A copy, so that the answer of a later case cannot change the one being sent after the
        // lock is released.
        Answer answer = found != answers_.end() ? found->second : Answer{"refused", R"({"stat":"error"})", 404};
        if (answer.manner == Manner::Hangs) {
            ++pending_;
            const int round = round_;
            // The wait gives the mutex up, so seen(), inFlight() and endCase() can still be called
            // while the request hangs.
            released_.wait(lock, [&] { return round_ != round; });
            --pending_;
            // The good body must not arrive after all, once the case is over, so it is swapped for
            // an empty failure.
            answer = {"too late", "", 500};
        }
        lock.unlock();
        response.status = answer.status;
        const bool isCut = answer.manner == Manner::CutShort;
        // The length stated for a cut answer is twice the body plus 16: for 100 bytes it says 216
        // and sends 100. The 16 keeps the stated length too long even for an empty body.
        response.set_content_provider(
            answer.body.size() * (isCut ? 2 : 1) + (isCut ? 16 : 0), "application/json",
            [body = answer.body, isCut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // A whole body goes out in one write at offset 0 and reaches the stated length. A
                // cut one is written too, but the false that follows makes the server give up and
                // close the connection.
                return offset < body.size() && sink.write(body.data() + offset, body.size() - offset) && !isCut;
            },
            [this](bool) {
                // The flag that tells success is ignored, since a cut answer ends in failure and
                // must still leave the count of inFlight().
                const std::scoped_lock sentLock(mutex_);
                ++sent_;
            });
    }

    // Declared before the server, which is built from its two file paths.
    accounts::Certificate certificate_;
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
    // Guards the answers and the four counters below; mutable because the const getters lock it as
    // well.
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, Answer> answers_;
    int round_ = 0;
    int seen_ = 0;
    int sent_ = 0;
    int pending_ = 0;
};

/// Hears what the login view would be told.
struct LoginMessages : Tracked {
    LoginMessages() {
        MessagerMgr::getInstance().addMessageLister(this, MsgType::LOGIN_RETURN_MSG, {this, &LoginMessages::hear});
    }
    // Relies on each login message carrying an int; the arguments are used without a check for
    // null.
    void hear(MsgSender, const MsgArgs* args) { codes.push_back(args->get<int>()); }
    std::vector<int> codes;
};

PlayerDataMgr& data() {
    return PlayerDataMgr::getInstance();
}

UserMsgController& client() {
    return UserMsgController::getInstance();
}

PlayerDataVo& player() {
    return PlayerDataMgr::player();
}

/// A player from the server whose money and belongings are known.
void logInLocally() {
    // The 100 is the experience that the battle's case starts from: its reply adds 50, and 150 is
    // expected.
    data().setUserInfo(kAccount, "Ada", 0, 100, kBanknotes, kGold, "11|6|9|8", "1");
    data().loadPlayerData();
}

/// What the player has that a reply could change.
struct Belongings {
    // Copies the values, because the record itself may be changed or replaced while the reply is
    // handled.
    explicit Belongings(const PlayerDataVo& record)
        : gold(record.gold),
          banknote(record.banknote),
          exp(record.exp),
          weapons(record.buyWeaponList),
          customizations(record.buyCustomizeList) {}
    // Compares field by field, so a field added here is checked in every case without more code.
    // The exact comparison of exp is meant: an untouched value is the same to the last bit.
    bool operator==(const Belongings&) const = default;

    int gold;
    int banknote;
    double exp;
    std::vector<int> weapons;
    std::vector<int> customizations;
};

// Needs a logged-in player, as it asks what he owns. It takes an item priced in banknotes and
// above zero, so that a purchase shows in the sum expected afterwards.
const WeaponPo& weaponForSale() {
    for (const WeaponPo* weapon : WeaponMgr::getInstance().weaponList) {
        if (weapon->buyType == BuyType::Banknote && weapon->price > 0 && !player().ownsWeapon(weapon->id)) {
            return *weapon;
        }
    }
    throw Error("no weapon is for sale");
}

// The counterpart of weaponForSale(), with the same need for a player. The reference points into
// the manager's own list, so that list must stay as it is while the item is in use.
const CustomizePo& customizationForSale() {
    for (const CustomizePo& item : CustomizeMgr::getInstance().customizeList) {
        if (item.buyType == BuyType::Banknote && item.price > 0 && !player().ownsCustomize(item.id)) return item;
    }
    throw Error("no customization is for sale");
}

/// One kind of request that the game makes, with the reply that a server of ours would give.
struct Kind {
    const char* name;
    const char* servlet;
    // Also the model for the bad replies: each field named here is dropped and spoilt in turn, so
    // a field left out of it gets no bad replies of its own.
    json good;
    /// A ranking row, in place of the reply itself, is what the bad replies are made of.
    bool isRanking = false;
    /// The player who asks is logged in already; else he is on his way in.
    bool hasPlayer = true;
    // Has startCase() set up the account's id and password, and decides what counts as a way in
    // afterwards: a word to the login view rather than offline play.
    bool isAccount = false;
    // Must lead to the servlet named above, since the server refuses the others with a 404.
    std::function<void()> send;
    /// After the good reply.
    std::function<void()> expectTaken;
    /// After each bad one, beyond what holds for every kind.
    std::function<void()> expectUnharmed = {};
    /// Bad replies that only this kind can be given.
    std::vector<Answer> ownBadAnswers = {};
};

Answer whole(std::string label, const json& body) {
    return {std::move(label), body.dump()};
}

// Takes the body by value, so the caller's model stays intact. A field that is not there yet is
// added.
json with(json body, const std::string& field, const json& value) {
    body[field] = value;
    return body;
}

/// A table of bad replies made from a good one: the reply is cut, mangled, sent in the wrong shape, with fields
/// missing, of the wrong type, out of bounds or overlong, with a wrong status, or not at all.
std::vector<Answer> badAnswersFor(const Kind& kind) {
    const std::string good = kind.good.dump();
    // Wraps a changed ranking row into a list of one again, so that the field is the one thing
    // wrong with the reply.
    const auto shaped = [&](const json& row) { return kind.isRanking ? json::array({row}) : row; };
    const json model = kind.isRanking ? kind.good.at(0) : kind.good;
    std::string garbage;
    // As 151 is odd, the sequence runs through all 256 byte values before it repeats, zero bytes
    // and invalid UTF-8 included. It begins 7, 158, 53.
    for (int k = 0; k < 600; ++k) garbage += static_cast<char>((k * 151 + 7) % 256);
    // Some of these are valid JSON on purpose. The 200,000 brackets match, so depth alone is the
    // trouble, and the 5 MiB of blanks in front of the good reply are legal, so size alone sets it
    // apart.
    std::vector<Answer> answers = {
        {"empty", ""},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"garbage", garbage},
        {"nested without end", std::string(200'000, '[') + std::string(200'000, ']')},
        {"over the size that is read", std::string(5 << 20, ' ') + good},
        whole("of the other shape", kind.isRanking ? model : json::array({model})),
        whole("a list of rows of no object", json::array({1, 2})),
        {"cut short by the server", good, 200, Manner::CutShort},
        {"never answered", good, 200, Manner::Hangs},
        {"no HTTPS at all", "HTTP/1.1 200 OK\r\n\r\n" + good + garbage, 200, Manner::Garbage},
        {"closed at once", "", 200, Manner::Closes},
    };
    // Each carries the good body, so a client that read the body without looking at the status
    // would be caught.
    for (const int status : {204, 302, 400, 401, 404, 500, 503}) {
        answers.push_back({"status " + std::to_string(status), good, status});
    }
    // Ranking rows have no verdict field, so they are left out.
    if (!kind.isRanking) answers.push_back(whole("a verdict no server gives", with(model, "stat", "7")));
    // One field is spoilt at a time. A number such as kills gives eight replies: one missing, two
    // of a wrong type, five bad values. A string such as name gives five, and stat, treated as
    // both, gives ten.
    for (const auto& [field, value] : model.items()) {
        json missing = model;
        missing.erase(field);
        answers.push_back(whole(field + " missing", shaped(missing)));
        for (const json& wrong : {json::object({{"a", 1}}), json(nullptr)}) {
            answers.push_back(whole(field + " as " + wrong.dump(), shaped(with(model, field, wrong))));
        }
        if (value.is_number() || field == "stat") {
            // 2147483648 is one more than a 32-bit int holds, 1e300 is far beyond any integer
            // type, and "12abc" would pass as 12 with a parser that stops at the first letter.
            for (const json& bad : {json(-5), json(2147483648LL), json(1e300), json("nan"), json("12abc")}) {
                answers.push_back(whole(field + " of " + bad.dump(), shaped(with(model, field, bad))));
            }
        }
        if (value.is_string()) {
            answers.push_back(whole(field + " overlong", shaped(with(model, field, std::string(100'000, 'x')))));
            answers.push_back(whole(field + " empty", shaped(with(model, field, ""))));
        }
    }
    for (const Answer& own : kind.ownBadAnswers) answers.push_back(own);
    return answers;
}

/// The game's own client, on an engine that keeps pace with the wall clock while a reply is on its way, against a
/// server that answers as each case says.
class BadReplies : public EngineTest {
protected:
    // The members below are built before this body runs, so the server already has its port when
    // configure() asks for the address.
    BadReplies() {
        Device::openDataFolder(device.path());
        SceneObject& host = SceneObject::create("Main");
        host.add<Main>();
        host.keepAcrossScenes();
        BasisXmlMgr::getInstance().loadTipLoadingData();
        configure(server.url());
    }
    ~BadReplies() override {
        PopupReward::Hide();
        PopupInput::Hide();
        PopupMsgBox::Hide();
    }

    // Called again in the middle of a case, to send the client to a RawServer and back. The
    // certificate stays that of the HTTPS server in both.
    void configure(const std::string& url) {
        BuildSettings settings;
        settings.accountsUrl = url;
        settings.certificate = server.certificate();
        settings.guestPassword = kGuestPassword;
        settings.storePages[StoreType::Android] = kStorePage;
        Main::configure(settings);
    }

    /// A run of the game that has just started, or that has its player.
    void startCase(const Kind& kind) {
        PopupReward::Hide();
        PopupInput::Hide();
        PopupMsgBox::Hide();
        if (LoadingBox::instance) LoadingBox::instance->Close();
        step();
        // What follows outlives a case, as it sits in statics and singletons. A field that a reply
        // can change and that a check reads has to be put back here too. RegistCount is left
        // alone: isSent() is called with it set beforehand.
        client().forgetAccount();
        UserMsgController::isLogin = false;
        // A guest's user id is the device's id, which is why the good guest replies carry kDevice.
        data().userId = data().deviceId = kDevice;
        data().offlineMode = false;
        data().rankingList.reset();
        data().rewardList = {};
        data().playerDataVo.reset();
        if (kind.hasPlayer) logInLocally();
        if (kind.isAccount) {
            UserMsgController::isAccountLogin = true;
            UserMsgController::userId = kAccount;
            UserMsgController::password = kAccountPassword;
        }
    }

    /// Sends the request, and lets the answer, and whatever it leads to, come and go.
    void play(const Kind& kind, const Answer& answer) {
        // Lives until play() returns, so that requests repeated within the case meet the same bad
        // server, and the client is pointed away before it goes.
        std::optional<RawServer> raw;
        if (answer.manner == Manner::Garbage || answer.manner == Manner::Closes) raw.emplace(answer.body);
        configure(raw ? raw->url() : server.url());
        server.answer(kind.servlet, answer);
        // Read before the request is sent; read afterwards, it might already include it and the
        // loop below would wait in vain.
        const int seen = server.seen();
        kind.send();
        // A RawServer counts no requests, so there is nothing to wait for with one. The limit of
        // 5000 frames ends the wait if the client sends nothing at all.
        for (int frame = 0; !raw && server.seen() == seen && frame < 5000; ++frame) wait();
        settle();
        // Whatever is still unanswered runs out of time.
        stepSeconds(HttpHelper::kTimeLimit + 1);
        // A request that ran out of time may lead the game to send another, which gets its time
        // here. Hanging requests are let go after that, when the game has given them up.
        settle();
        server.endCase();
        configure(server.url());
    }

    /// A frame that takes about as long.
    void wait() {
        // The pause gives the network threads time to work; frames alone would race through the
        // game's time limit before a reply could cross the socket.
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    /// Until the server has sent all it will send, and the game has had the time to read it and to ask again.
    void settle() {
        // Counts quiet frames in a row: no new request, and none in flight. A request after seven
        // quiet frames starts the count again from 0, so a follow-up sent a few frames after a
        // reply is still waited for.
        int quiet = 0;
        for (int frame = 0; frame < 5000 && quiet < 8; ++frame) {
            const int seen = server.seen();
            wait();
            quiet = server.seen() == seen && server.inFlight() == 0 ? quiet + 1 : 0;
        }
    }

    /// The settings, but for the day's counters, which a battle's result counts whatever the answer.
    std::vector<std::string> stored() const {
        std::vector<std::string> rows = storedSettings(device.path());
        std::erase_if(rows, [](const std::string& row) { return row.starts_with("Day"); });
        return rows;
    }

    /// Every bad reply leaves the game as it was, or as one without an answer; the good one is then taken.
    void expectUnharmedByBadReplies(const Kind& kind) {
        for (const Answer& answer : badAnswersFor(kind)) {
            SCOPED_TRACE(std::string(kind.name) + ", a reply " + answer.label);
            startCase(kind);
            // Taken after startCase(), so that changes made by the reset itself are not blamed on
            // the reply.
            const std::vector<std::string> before = stored();
            const std::optional<Belongings> belongings =
                kind.hasPlayer ? std::optional(Belongings(player())) : std::nullopt;
            // Made after the reset, so it hears what this one reply leads to and nothing earlier.
            LoginMessages loginView;
            play(kind, answer);

            EXPECT_FALSE(LoadingBox::isShow) << "the busy box stays";
            EXPECT_FALSE(PopupReward::popupRewardView) << "a reward was shown";
            EXPECT_EQ(stored(), before);
            if (kind.expectUnharmed) kind.expectUnharmed();
            if (kind.hasPlayer) {
                // Leaves the function if the player is gone, as the next line would read him.
                ASSERT_TRUE(data().playerDataVo);
                EXPECT_TRUE(Belongings(player()) == *belongings) << "the player's money or belongings changed";
            } else if (kind.isAccount) {
                EXPECT_FALSE(data().playerDataVo);
                // Any one of three signs will do: a login code, a request for a name, or a
                // message. It fails when all three are absent.
                EXPECT_FALSE(loginView.codes.empty() && !PopupInput::popupInputView && !PopupMsgBox::popupMsgBoxView)
                    << "the login view is told nothing";
            } else {
                // A guest plays offline, or is asked for a name again.
                EXPECT_TRUE((data().offlineMode && player().name == "Guest") || PopupInput::popupInputView ||
                            PopupMsgBox::popupMsgBoxView)
                    << "the guest is left without a way in";
            }
        }
        SCOPED_TRACE(std::string(kind.name) + ", the good reply");
        startCase(kind);
        play(kind, whole("good", kind.good));
        EXPECT_FALSE(LoadingBox::isShow);
        // A kind without this check is asked no more than that the busy box has gone.
        if (kind.expectTaken) kind.expectTaken();
    }

    // The order matters: the server takes its folder's path when it is built, and is destroyed
    // before that folder object.
    ScratchFolder device;
    ScratchFolder serverFolder;
    FakeAccountServer server{serverFolder.path()};
};

// The values differ from those of logInLocally(), 900 banknotes against 5000 and one weapon more,
// so a player from the server cannot be mistaken for the local one.
json profile(const char* userId) {
    return {{"stat", "1"},
            {"userId", userId},
            {"name", "Ada"},
            {"lv", 2},
            {"exp", 45.5},
            {"banknote", 900},
            {"gold", 7},
            {"buyWeaponList", "11|6|9|8|12"},
            {"buyCustomizeList", "1|2"}};
}

json loginReply(const char* userId) {
    json reply = profile(userId);
    const std::pair<const char*, int> statistics[] = {
        {"kills", 3},     {"deaths", 1},        {"wins", 1},      {"matches", 2}, {"killInARow", 2}, {"maxKill", 3},
        {"knifeKill", 0}, {"explosiveKill", 0}, {"headShots", 1}, {"shots", 40},  {"hits", 9}};
    // These fields are part of the good login reply, so each of them gets its own missing and
    // spoilt versions as well.
    for (const auto& [field, value] : statistics) reply[field] = value;
    return reply;
}

void expectServerPlayer(const char* userId) {
    ASSERT_TRUE(data().playerDataVo);
    EXPECT_EQ(player().userId, userId);
    EXPECT_EQ(player().banknote, 900);
    EXPECT_FALSE(data().offlineMode);
}

// The reply of another account is sound in every field but its userId, so it tests that the client
// compares the id with the one it asked for.
TEST_F(BadReplies, ToALoginLeaveAGuestOfflineAndAnAccountAtTheLoginView) {
    const Kind kinds[] = {
        {.name = "a guest's login",
         .servlet = "LoginServlet",
         .good = loginReply(kDevice),
         .hasPlayer = false,
         .send = [] { client().loginAsGuest(); },
         .expectTaken = [] { expectServerPlayer(kDevice); },
         .ownBadAnswers = {whole("of another account", loginReply(kAccount))}},
        {.name = "an account's login",
         .servlet = "LoginServlet",
         .good = loginReply(kAccount),
         .hasPlayer = false,
         .isAccount = true,
         .send = [] { client().loginWithAccount(kAccount, kAccountPassword); },
         .expectTaken =
             [] {
                 expectServerPlayer(kAccount);
                 EXPECT_EQ(Device::settings().getText("UserId"), kAccount);
             },
         .ownBadAnswers = {whole("of another account", loginReply(kDevice))}},
    };
    for (const Kind& kind : kinds) expectUnharmedByBadReplies(kind);
}

// The check of an id logs nobody in: even its good reply must leave no player.
TEST_F(BadReplies, ToARegistrationOrABindingLeaveNoPlayerBehind) {
    const Kind kinds[] = {
        {.name = "a guest's registration",
         .servlet = "RegisterServlet",
         .good = profile(kDevice),
         .hasPlayer = false,
         .send = [] { client().sendRegist(kDevice, kGuestPassword, "Ada"); },
         .expectTaken = [] { expectServerPlayer(kDevice); }},
        {.name = "a binding",
         .servlet = "BindingUserServlet",
         .good = profile(kAccount),
         .hasPlayer = false,
         .isAccount = true,
         .send = [] { client().sendBindingUser(kDevice, kAccountPassword, kAccount); },
         .expectTaken = [] { expectServerPlayer(kAccount); }},
        {.name = "a check of an account id",
         .servlet = "CheckUserServlet",
         .good = {{"stat", "1"}},
         .hasPlayer = false,
         .isAccount = true,
         .send = [] { client().sendCheckUser(kAccount, kAccountPassword); },
         .expectTaken = [] { EXPECT_FALSE(data().playerDataVo); }},
    };
    for (const Kind& kind : kinds) expectUnharmedByBadReplies(kind);
}

TEST_F(BadReplies, ToPurchasesAndRewardsCreditNothing) {
    // The default Kind has a player, which the two searches for something on sale need.
    startCase({.name = "", .servlet = ""});
    // Chosen once for all the cases: startCase() gives the player the same belongings each time,
    // so the item is still not owned when the good reply comes.
    const WeaponPo& weapon = weaponForSale();
    const CustomizePo& item = customizationForSale();
    const auto owns = [](const std::vector<int>& ids, int id) { return std::ranges::count(ids, id) > 0; };
    bool credited = false;
    const Kind kinds[] = {
        {.name = "a weapon's purchase",
         .servlet = "BuyWeaponServlet",
         .good = {{"stat", "1"}, {"id", weapon.id}},
         .send = [&] { client().sendBuyWeapon(weapon.id, static_cast<int>(weapon.buyType), weapon.price); },
         .expectTaken =
             [&] {
                 EXPECT_TRUE(owns(player().buyWeaponList, weapon.id));
                 // The reply names the id alone, so the price must have been taken off on the
                 // game's side.
                 EXPECT_EQ(player().banknote, kBanknotes - weapon.price);
             },
         .ownBadAnswers = {whole("of a weapon not asked for", {{"stat", "1"}, {"id", weapon.id + 1}})}},
        {.name = "a customization's purchase",
         .servlet = "BuyCustomizeServlet",
         .good = {{"stat", "1"}, {"id", item.id}},
         .send = [&] { client().sendBuyCustomize(item.id, static_cast<int>(item.buyType), item.price); },
         .expectTaken = [&] { EXPECT_TRUE(owns(player().buyCustomizeList, item.id)); },
         .ownBadAnswers = {whole("of an item not asked for", {{"stat", "1"}, {"id", item.id + 1}})}},
        {.name = "a reward's claim",
         .servlet = "ADSuccessfullyServlet",
         // Its gold, always 0, is read for no banknote reward.
         .good = {{"stat", "0"}, {"banknote", 2000}},
         .send =
             [&] {
                 // Shared by all plays of this kind, so it is cleared with each request; else a
                 // credit from an earlier play would count for this one.
                 credited = false;
                 client().sendADSuccessfully(UserMsgController::kBanknoteReward, 2000,
                                             [&](bool done) { credited = done; });
             },
         .expectTaken =
             [&] {
                 EXPECT_TRUE(credited);
                 EXPECT_EQ(player().banknote, kBanknotes + 2000);
             },
         .ownBadAnswers = {whole("in the other currency", {{"stat", "1"}, {"gold", 2000}, {"banknote", 0}}),
                           whole("of more than was claimed", {{"stat", "0"}, {"gold", 0}, {"banknote", 2001}})}},
        {.name = "an exchange",
         .servlet = "CurrencyExchangeServlet",
         .good = {{"stat", "1"}, {"gold", 100}, {"banknote", 5000}},
         .send = [] { client().sendCurrencyExchange(1, 100, 5000); },
         .expectTaken =
             [] {
                 // 100 gold buys 5000 banknotes: 500 becomes 400, and 5000 becomes 10,000.
                 EXPECT_EQ(player().gold, kGold - 100);
                 EXPECT_EQ(player().banknote, kBanknotes + 5000);
             },
         .ownBadAnswers = {whole("of more than was bought", {{"stat", "1"}, {"gold", 100}, {"banknote", 50000}})}},
    };
    for (const Kind& kind : kinds) expectUnharmedByBadReplies(kind);
}

TEST_F(BadReplies, ToBattlesAndTheRankingChangeNothing) {
    startCase({.name = "", .servlet = ""});
    std::string manyRows = "[";
    for (int row = 0; row < 30'000; ++row) {
        manyRows += R"({"name":"Ada","exp":1,"banknote":2,"gold":3,"kills":4,"deaths":3,"wins":1,"matches":3},)";
    }
    // Turns the comma after the last row into the closing bracket, which makes the text valid
    // JSON. At about 2.6 MB it is well below the oversized reply above, so the number of rows is
    // what stands out.
    manyRows.back() = ']';
    const Kind kinds[] = {
        {.name = "a battle's result",
         .servlet = "BattleResultServlet",
         .good = {{"stat", "1"}, {"banknote", 300}, {"exp", 50}},
         .send = [] { client().sendBattleResult(1, 5, 2, 1, 1, 3, 0, 0, 1, 40, 12, 2, 1, 0.5f); },
         .expectTaken =
             [] {
                 EXPECT_EQ(player().banknote, kBanknotes + 300);
                 EXPECT_EQ(player().exp, 150);
             }},
        {.name = "a check of the play",
         .servlet = "CheckUserStateServlet",
         .good = {{"stat", "0"}},
         .send = [] { client().sendCheckUserState(40, 2, 1, 0.5f); }},
        {.name = "a ranking",
         .servlet = "RankingListServlet",
         .good = json::array({{{"name", "Ada"},
                               {"exp", 1},
                               {"banknote", 2},
                               {"gold", 3},
                               {"language", "English"},
                               {"kills", 4},
                               {"deaths", 3},
                               {"wins", 1},
                               {"matches", 3}}}),
         .isRanking = true,
         .send = [] { client().sendRankingList(PlatformType::Mobile, StoreType::Android, "1"); },
         .expectTaken =
             [] {
                 // The good reply has a single row. After a bad one the check is looser: the list
                 // may be absent or hold up to 100 rows.
                 ASSERT_TRUE(data().rankingList);
                 EXPECT_EQ(data().rankingList->size(), 1u);
             },
         .expectUnharmed = [] { EXPECT_LE(data().rankingList.value_or(std::vector<RankingVo>{}).size(), 100u); },
         .ownBadAnswers = {{"of thousands of rows", manyRows}}},
    };
    for (const Kind& kind : kinds) expectUnharmedByBadReplies(kind);
}

/// The update box's OK opens the store; behind it a guest plays offline and an account is back at the login view.
TEST_F(BadReplies, AnOutdatedGameIsToldToUpdateAndIsLeftAWayIn) {
    const std::string registrationText = LocalizationText::GetText("RegistTips");
    // The replies are given in the loop below, so these kinds have no good one. Logins and
    // registrations differ in the text the player is shown.
    const struct {
        Kind kind;
        std::string text;
    } cases[] = {
        {{.name = "a guest's login",
          .servlet = "LoginServlet",
          .hasPlayer = false,
          .send = [] { client().loginAsGuest(); }},
         "版本号太低，请去应用商店更新最新版本"},
        {{.name = "an account's login",
          .servlet = "LoginServlet",
          .hasPlayer = false,
          .isAccount = true,
          .send = [] { client().loginWithAccount(kAccount, kAccountPassword); }},
         "版本号太低，请去应用商店更新最新版本"},
        {{.name = "a guest's registration",
          .servlet = "RegisterServlet",
          .hasPlayer = false,
          .send = [] { client().sendRegist(kDevice, kGuestPassword, "Ada"); }},
         registrationText},
        {{.name = "a binding",
          .servlet = "BindingUserServlet",
          .hasPlayer = false,
          .isAccount = true,
          .send = [] { client().sendBindingUser(kDevice, kAccountPassword, kAccount); }},
         registrationText},
    };
    std::vector<std::string> opened;
    // Collects the addresses in place of opening a browser.
    Device::setPageOpener([&opened](const std::string& url) { opened.push_back(url); });
    for (const auto& [kind, text] : cases) {
        SCOPED_TRACE(kind.name);
        startCase(kind);
        LoginMessages loginView;
        play(kind, whole("of an outdated version", {{"stat", "4"}}));

        EXPECT_FALSE(LoadingBox::isShow);
        ASSERT_TRUE(PopupMsgBox::popupMsgBoxView) << "the player is not told to update";
        EXPECT_EQ(PopupMsgBox::popupMsgBoxView->object().require<ui::Text>("BG/Msg").text, text);
        if (kind.isAccount) {
            // An account hears exactly one code; a second would be a second answer to the same
            // login. A guest has no login view to tell and goes on offline.
            EXPECT_EQ(loginView.codes, std::vector<int>{kLoginOutdated});
            EXPECT_FALSE(data().playerDataVo);
        } else {
            EXPECT_TRUE(loginView.codes.empty());
            EXPECT_TRUE(data().offlineMode && player().name == "Guest") << "the guest has no way in";
        }
        // Leaves out pages opened before the click, so the comparison shows that OK opens the
        // store's page exactly once.
        opened.clear();
        PopupMsgBox::OkOnClick();
        EXPECT_EQ(opened, std::vector<std::string>{kStorePage});
    }
    Device::setPageOpener({});
}

/// Some requests are never made, and a battle counts towards the day's tasks whatever its answer.
TEST_F(BadReplies, AFifthRegistrationAndAClaimOfNothingAreNeverSent) {
    // Tells whether the action reaches the server at all. No answer is set in this test, so each
    // request is refused with a 404, but it is counted on arrival. When nothing is sent, the wait
    // runs its full 300 frames.
    const auto isSent = [&](const std::function<void()>& send) {
        startCase({.name = "", .servlet = ""});
        const int seen = server.seen();
        send();
        for (int frame = 0; server.seen() == seen && frame < 300; ++frame) wait();
        const bool sent = server.seen() > seen;
        // Clears up as play() does, so that a late or repeated request is not counted for the next
        // action.
        settle();
        stepSeconds(HttpHelper::kTimeLimit + 1);
        server.endCase();
        return sent;
    };
    const auto registration = [] { client().sendRegist(kDevice, kGuestPassword, "Ada"); };
    // The setting holds the registrations made so far: with 3 the fourth still goes out, with 4
    // the fifth does not.
    Device::settings().set("RegistCount", 3);
    EXPECT_TRUE(isSent(registration)) << "the fourth registration of the device";
    Device::settings().set("RegistCount", 4);
    EXPECT_FALSE(isSent(registration)) << "a fifth";
    EXPECT_FALSE(LoadingBox::isShow);
    EXPECT_FALSE(isSent([] { client().sendADSuccessfully(UserMsgController::kBanknoteReward, 0); }));
    EXPECT_TRUE(isSent([] { client().sendADSuccessfully(UserMsgController::kBanknoteReward, 1); }));

    // Erased rather than set to 0, so that has() can show below that a battle without a win does
    // not write the key.
    for (const char* key : {"DayWinCount", "DayKillCount"}) Device::settings().erase(key);
    const auto battle = [](int kills, int wins) {
        return [=] { client().sendBattleResult(1, kills, 0, wins, 1, 0, 0, 0, 0, 10, 5, 1, 0, 0.5f); };
    };
    EXPECT_TRUE(isSent(battle(3, 0)));
    EXPECT_FALSE(Device::settings().has("DayWinCount")) << "a battle without a win";
    EXPECT_EQ(Device::settings().getInt("DayKillCount"), 3);
    EXPECT_TRUE(isSent(battle(2, 1)));
    EXPECT_EQ(Device::settings().getInt("DayWinCount"), 1);
    // Adds up over both battles, 3 + 2, although the server refused each of them.
    EXPECT_EQ(Device::settings().getInt("DayKillCount"), 5);
}

/// The server uses up the day's reward with the registration that it takes, whether or not its answer comes back;
/// the game that never heard the answer offers the reward at the new account's first login, which brings none.
TEST_F(BadReplies, ARegistrationWhoseAnswerIsLostBringsTheDaysRewardAtTheFirstLogin) {
    const Kind registration{
        .name = "a guest's registration", .servlet = "RegisterServlet", .hasPlayer = false, .send = [] {
            client().sendRegist(kDevice, kGuestPassword, "Ada");
        }};
    const Kind login{.name = "the next login", .servlet = "LoginServlet", .hasPlayer = false, .send = [] {
                         client().loginAsGuest();
                     }};
    const std::string accepted = profile(kDevice).dump();
    // A refusal comes first: a reward left waiting by a lost answer would hide that it leaves none.
    const std::pair<Answer, bool> cases[] = {
        {whole("refusing the name", {{"stat", "2"}}), false},
        {{"cut short", accepted, 200, Manner::CutShort}, true},
        {{"never answered", accepted, 200, Manner::Hangs}, true},
        {{"closed at once", "", 200, Manner::Closes}, true},
        {{"with a failure of the server", accepted, 503}, true},
    };
    for (const auto& [answer, isDue] : cases) {
        SCOPED_TRACE(answer.label);
        // Each case is two runs of the game: one that registers and one that logs in. What the
        // first run leaves due has to outlast the startCase() between them.
        startCase(registration);
        play(registration, answer);
        startCase(login);
        play(login, whole("accepted", loginReply(kDevice)));
        expectServerPlayer(kDevice);
        // The box of an earlier case was hidden by startCase(), so one that is open now comes from
        // this login.
        EXPECT_EQ(static_cast<bool>(PopupReward::popupRewardView), isDue);
    }
}

/// The main screen marks the task button as it is filled by a login, before a new day's counts are reset: what it
/// hears last must find yesterday's finished tasks gone.
TEST_F(BadReplies, TheFirstLoginOfADayClearsTheTaskMarkThatYesterdayLeft) {
    struct TaskMark : Tracked {
        TaskMark() {
            MessagerMgr::getInstance().addMessageLister(this, MsgType::CHECK_TASK_STATE, {this, &TaskMark::hear});
        }
        // Asks at the moment of the message, as the main screen would; asking after the login
        // would miss a message sent before the counts were reset.
        void hear(MsgSender, const MsgArgs*) { claimable.push_back(data().checkHasTaskReward()); }
        std::vector<bool> claimable;
    };
    const Kind login{
        .name = "a login", .servlet = "LoginServlet", .hasPlayer = false, .send = [] { client().loginAsGuest(); }};
    startCase(login);
    Device::settings().set("DayWinCount", 3);
    Device::settings().set("DayKillCount", 12);
    // Confirms that three wins and twelve kills do leave a reward to claim; otherwise the last
    // check would pass without testing anything.
    ASSERT_TRUE(data().checkHasTaskReward());
    TaskMark mark;
    // The added field marks the reply as the day's first, for which the counts are to start again
    // at 0.
    play(login, whole("the first of a day", with(loginReply(kDevice), "dayLoginReward", "1")));
    expectServerPlayer(kDevice);
    EXPECT_EQ(Device::settings().getInt("DayWinCount"), 0);
    // Stops here if no message came, since back() of an empty list is undefined.
    ASSERT_FALSE(mark.claimable.empty()) << "the mark is never told";
    EXPECT_FALSE(mark.claimable.back()) << "the mark stays on for yesterday's tasks";
}

TEST_F(BadReplies, ARegistrationTheDeviceMayNoLongerMakeLeavesAWayIn) {
    for (const bool isAccount : {false, true}) {
        SCOPED_TRACE(isAccount ? "an account" : "a guest");
        startCase({.name = "", .servlet = "", .hasPlayer = false, .isAccount = isAccount});
        // Puts the device at its limit, so the refusal comes from the game itself and the server
        // has no part in it.
        Device::settings().set("RegistCount", 4);
        LoginMessages loginView;
        const int seen = server.seen();
        // Given no name, it asks for one first; the attempt to register follows with the click on
        // OK.
        client().doRegist(kDevice, kGuestPassword, "");
        ASSERT_TRUE(PopupInput::popupInputView);
        PopupInput::OkOnClick("Ada");
        // Gives a request that was sent after all at least eight frames to show up in the server's
        // count.
        settle();

        EXPECT_EQ(server.seen(), seen) << "the registration was sent";
        EXPECT_FALSE(LoadingBox::isShow);
        if (isAccount) {
            EXPECT_FALSE(data().playerDataVo);
            EXPECT_EQ(loginView.codes, std::vector<int>{kRegistrationCapped}) << "the login view is not opened again";
        } else {
            ASSERT_TRUE(data().playerDataVo) << "the guest is left without a player";
            EXPECT_TRUE(data().offlineMode);
            EXPECT_EQ(player().name, "Guest");
        }
    }
}

using HttpHelperTest = EngineTest;

TEST_F(HttpHelperTest, ARequestWhoseHelperHasGoneDeliversNothing) {
    // Closes each connection without a byte, so both requests fail soon; a failure is reported to
    // the listener just as a reply is.
    const RawServer refusing("");
    SceneObject& kept = SceneObject::create("Kept");
    SceneObject& dropped = SceneObject::create("Dropped");
    int keptHeard = 0;
    int droppedHeard = 0;
    HttpHelper::getHttpHelper(kept, [&](const auto&) { ++keptHeard; }).requestHttp(refusing.url());
    HttpHelper::getHttpHelper(dropped, [&](const auto&) { ++droppedHeard; }).requestHttp(refusing.url());
    HttpHelper::destoryHttpHelper(dropped);
    // The second call finds no helper left and must do no harm.
    HttpHelper::destoryHttpHelper(dropped);
    EXPECT_FALSE(dropped.get<HttpHelper>());

    // The kept request serves as the clock: once it has been heard, the dropped one has had about
    // as long to come back.
    for (int frame = 0; frame < 5000 && keptHeard == 0; ++frame) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Ten more frames, in case the dropped request ends a little later than the kept one.
    step(10);
    EXPECT_EQ(keptHeard, 1);
    EXPECT_EQ(droppedHeard, 0);
}

}  // namespace
}  // namespace qv
