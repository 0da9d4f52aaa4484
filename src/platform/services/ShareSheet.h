#pragma once
// The native share sheet: a request with files, a subject and a text, shown to the player, who picks
// where it goes. Nothing comes back.
//
//   ShareRequest request;
//   request.AddFile(path);
//   request.SetSubject("Quarrydale");
//   request.SetText(message);
//   Services::Sharing().Show(request);

#include <string>
#include <vector>

namespace Cubrix {

class ShareRequest {
public:
    void AddFile(std::string path) { m_files.push_back(std::move(path)); }
    void SetSubject(std::string subject) { m_subject = std::move(subject); }
    void SetText(std::string text) { m_text = std::move(text); }

    const std::vector<std::string>& files() const { return m_files; }
    const std::string& subject() const { return m_subject; }
    const std::string& text() const { return m_text; }

private:
    std::vector<std::string> m_files;
    std::string m_subject;
    std::string m_text;
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;

    virtual void Show(const ShareRequest& request) = 0;
};

}  // namespace Cubrix
