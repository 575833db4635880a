/*
 * Records every message, question and folder chooser in `shown` with the busy state at that
 * moment. Questions and choosers are answered from two queues that answerNext and chooseNext fill
 * in advance, one entry per call. whenShown runs right after a box or question is recorded, so
 * shown.back() is that entry; folder choosers never call it.
 */
#include "ScriptedMessenger.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

namespace tp::test {

void ScriptedMessenger::showMessage(const Message& message) {
    shown.push_back({Shown::Kind::Message, message.title, message.text, message.icon, busy, message.details});
    if (whenShown) whenShown(shown.back());
}

Answer ScriptedMessenger::ask(const std::string& text, const std::string& title, MessageIcon icon,
                              Answer defaultAnswer) {
    shown.push_back({Shown::Kind::Question, title, text, icon, busy, {}, defaultAnswer});
    if (whenShown) whenShown(shown.back());
    // defaultAnswer is only recorded, never returned.
    if (answers_.empty()) return Answer::No;
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::filesystem::path> ScriptedMessenger::chooseFolder(const std::string& title,
                                                                    const std::filesystem::path& start) {
    shown.push_back({Shown::Kind::FolderChooser, title, start.string(), MessageIcon::None, busy, {}});
    if (folders_.empty()) return std::nullopt;
    std::optional<std::filesystem::path> folder = std::move(folders_.front());
    folders_.pop_front();
    return folder;
}

void ScriptedMessenger::setBusy(bool b) {
    busy = b;
    busyChanges.push_back(b);
}

void ScriptedMessenger::runLongStep(LongStep& step) {
    if (!cancelWhen_) return step.run();
    // std::exchange clears the condition, so only this step is watched and the following steps run
    // directly.
    const std::function<bool()> when = std::exchange(cancelWhen_, nullptr);
    std::atomic<bool> ended{false};
    std::thread watcher([&] {
        while (!ended) {
            if (when()) return step.cancel();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Sets `ended` and joins even when step.run throws; a still-joinable std::thread would call
    // std::terminate when destroyed.
    struct StopWatching {
        std::atomic<bool>& ended;
        std::thread& watcher;
        ~StopWatching() {
            ended = true;
            watcher.join();
        }
    } stop{ended, watcher};
    step.run();
}

std::vector<std::string> ScriptedMessenger::lines() const {
    std::vector<std::string> out;
    for (const Shown& s : shown) out.push_back("[" + s.title + "] " + s.text);
    return out;
}

}  // namespace tp::test
