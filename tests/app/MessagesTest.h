#pragma once
// What a window test sets up before each case: the message boxes the window
// shows are kept and answered instead of waiting for a user, and the files
// an earlier case left (the program's data, its settings) are gone.
#include "app/Messages.h"

#include <QMessageBox>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testgv {

using TReponseMessage = std::function<QMessageBox::StandardButton(const gv::TMessage&)>;

// The answer the test holds at the moment a box is shown: a fixed button, or
// a function of the box (OK when the test left it unset).
inline QMessageBox::StandardButton reponseA(QMessageBox::StandardButton bouton, const gv::TMessage&)
{
    return bouton;
}
inline QMessageBox::StandardButton reponseA(const TReponseMessage& reponse, const gv::TMessage& message)
{
    return reponse ? reponse(message) : QMessageBox::Ok;
}

// From now on every box is added to `messages` (emptied here), `ensuite` is
// told of it, and it is answered with what `reponse` holds by then: both
// are the test's own members, which outlive the case.
template <typename Reponse>
void interceptePar(std::vector<gv::TMessage>& messages, const Reponse& reponse,
                   std::function<void(const gv::TMessage&)> ensuite)
{
    messages.clear();
    gv::installeIntercepteurMessages([&messages, &reponse, ensuite](const gv::TMessage& m) {
        messages.push_back(m);
        if (ensuite)
            ensuite(m);
        return reponseA(reponse, m);
    });
}

inline void gardeMessages(std::vector<gv::TMessage>& messages, const QMessageBox::StandardButton& reponse,
                          std::function<void(const gv::TMessage&)> ensuite = {})
{
    interceptePar(messages, reponse, std::move(ensuite));
}
inline void gardeMessages(std::vector<gv::TMessage>& messages, const TReponseMessage& reponse,
                          std::function<void(const gv::TMessage&)> ensuite = {})
{
    interceptePar(messages, reponse, std::move(ensuite));
}
// An answer that would not outlive the case.
void gardeMessages(std::vector<gv::TMessage>&, QMessageBox::StandardButton&&,
                   std::function<void(const gv::TMessage&)> = {}) = delete;
void gardeMessages(std::vector<gv::TMessage>&, TReponseMessage&&, std::function<void(const gv::TMessage&)> = {}) = delete;

// Every box answered OK.
inline void gardeMessagesOK(std::vector<gv::TMessage>& messages, std::function<void(const gv::TMessage&)> ensuite = {})
{
    static const QMessageBox::StandardButton ok = QMessageBox::Ok;
    interceptePar(messages, ok, std::move(ensuite));
}

// The program's data of an earlier case gone and, with `reglages`, its
// settings folder emptied, under the test's root folder.
inline void effaceFichiersDuCas(const std::string& racineTest, bool reglages = true)
{
    namespace fs = std::filesystem;
    fs::remove_all(racineTest + "/data/Galvora");
    if (reglages) {
        fs::remove_all(racineTest + "/config");
        fs::create_directories(racineTest + "/config");
    }
}

} // namespace testgv
