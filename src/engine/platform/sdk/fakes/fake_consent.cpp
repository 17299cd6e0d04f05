/*
 * Simulates a consent dialogue whose answers come through deferred callbacks. Both form entry
 * points lead to showForm, which fails, skips or shows the form; a shown form parks its callback
 * in held_ until AnswerHeld takes it, called by a timer or by a script command. The answer is
 * stored in accepted_, from which CanRequestAds is derived. Rebind drops the waiting callbacks but
 * keeps the stored answer and the script.
 */
#include "platform/sdk/fakes/fake_consent.h"

#include "platform/sdk/fakes/fake_words.h"
#include "platform/sdk/main_thread.h"

namespace zv {

using namespace fake_words;

void FakeConsent::RequestInfoUpdate(const ConsentRequest& request, Done done) {
    ++updates;
    lastRequest = request;
    std::weak_ptr<int> alive = alive_;
    bool fail = failAt == "update";
    // A scripted error is used up by the step it hits, so a retry succeeds. The result is captured
    // in fail because failAt is already empty when the callback runs.
    if (fail) failAt.clear();
    PostAfterFrames(1, [alive, fail, done = std::move(done)] {
        if (alive.expired() || !done) return;
        done(fail ? std::optional<std::string>("consent information could not be updated") : std::nullopt);
    });
}

void FakeConsent::showForm(Done done) {
    std::weak_ptr<int> alive = alive_;
    if (failAt == "form") {
        failAt.clear();
        PostAfterFrames(1, [alive, done = std::move(done)] {
            if (!alive.expired() && done) done(std::string("the consent form could not be loaded"));
        });
        return;
    }
    // No form is needed, which counts as success: done gets no error and formsShown does not move.
    if (!required) {
        PostAfterFrames(1, [alive, done = std::move(done)] {
            if (!alive.expired() && done) done(std::nullopt);
        });
        return;
    }
    ++formsShown;
    formShowing = true;
    held_ = std::move(done);
    // With Hold no timer is posted, and the form stays up until AnswerHeld is called from outside.
    if (answer != Answer::Hold) {
        bool accept = answer == Answer::Accept;
        PostAfterFrames(1, [this, alive, accept] {
            if (!alive.expired()) AnswerHeld(accept);
        });
    }
}

void FakeConsent::LoadAndShowFormIfRequired(Done done) {
    showForm(std::move(done));
}

void FakeConsent::ShowPrivacyOptionsForm(Done done) {
    // The privacy form always shows where it is offered.
    bool was = required;
    // Raised only for the call, which is enough because showForm tests required before it returns.
    // With required no and privacy yes, the form shows and required is false again afterwards.
    // With both no, done simply succeeds a frame later.
    required = required || PrivacyOptionsRequired();
    showForm(std::move(done));
    required = was;
}

bool FakeConsent::AnswerHeld(bool accept) {
    // Also covers a timer that comes due after the form was already answered by command: it finds
    // nothing showing and changes nothing.
    if (!formShowing) return false;
    formShowing = false;
    accepted_ = accept;
    // The state is settled and held_ emptied before the call, so the callback sees the new
    // CanRequestAds and may open another form without its callback being wiped here. A refusal
    // also reports no error.
    Done done = std::move(held_);
    held_ = nullptr;
    if (done) done(std::nullopt);
    return true;
}

void FakeConsent::Rebind() {
    // Callbacks already posted hold a weak reference to the old token, and are dropped when they
    // come due.
    alive_ = std::make_shared<int>(0);
    held_ = nullptr;
    formShowing = false;
}

bool FakeConsent::Command(const std::vector<std::string>& all, std::string* error) {
    auto words = AfterService(all, kName);
    const char* usage =
        "fake consent: required yes|no, answer accept|refuse|hold, accept, refuse, error update|form|none, "
        "privacy yes|no";
    if (words.size() == 2 && words[0] == "required" && (words[1] == "yes" || words[1] == "no")) {
        required = words[1] == "yes";
        return true;
    }
    if (words.size() == 2 && words[0] == "answer") {
        if (words[1] == "accept")
            answer = Answer::Accept;
        else if (words[1] == "refuse")
            answer = Answer::Refuse;
        else if (words[1] == "hold")
            answer = Answer::Hold;
        else
            return Fail(error, usage);
        return true;
    }
    if (words.size() == 1 && (words[0] == "accept" || words[0] == "refuse")) {
        if (!AnswerHeld(words[0] == "accept")) return Fail(error, "fake consent: no form is showing");
        return true;
    }
    if (words.size() == 2 && words[0] == "error" &&
        (words[1] == "update" || words[1] == "form" || words[1] == "none")) {
        failAt = words[1] == "none" ? "" : words[1];
        return true;
    }
    if (words.size() == 2 && words[0] == "privacy" && (words[1] == "yes" || words[1] == "no")) {
        privacy = words[1] == "yes";
        return true;
    }
    return Fail(error, usage);
}

nlohmann::ordered_json FakeConsent::State() const {
    const char* a = answer == Answer::Accept ? "accept" : answer == Answer::Refuse ? "refuse" : "hold";
    // Stays null until the first RequestInfoUpdate.
    nlohmann::ordered_json request;
    if (lastRequest)
        request = {{"tagUnderAgeOfConsent", lastRequest->tagUnderAgeOfConsent},
                   {"debugGeographyEea", lastRequest->debugGeographyEea},
                   {"testDeviceIds", lastRequest->testDeviceIds}};
    return {{"required", required},
            {"answer", a},
            {"formShowing", formShowing},
            {"canRequestAds", CanRequestAds()},
            {"privacyOptionsRequired", PrivacyOptionsRequired()},
            {"updates", updates},
            {"formsShown", formsShown},
            {"lastRequest", request}};
}

}  // namespace zv
