#pragma once
// The document: the score book, its path and modified mark, both settings
// groups and the service that stores them, and the flows that load and write
// the book (with their Retry/Cancel loops and statuses), the file history and
// the centre import. It owns no widget; the window follows its signals.

#include <QObject>
#include <QString>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/file_fingerprint.h"
#include "core/recovery_copy.h"
#include "core/score_book.h"
#include "core/settings/settings_model.h"
#include "core/settings/settings_service.h"
#include "dialogs/book_access.h"

namespace pinzo {

class FileSystem;
class Prompter;

class ScoreDocument : public QObject, public BookAccess {
    Q_OBJECT
public:
    ScoreDocument(const std::filesystem::path& programFolder, KeyTree& keyTree, QObject* parent = nullptr);
    ~ScoreDocument() override;

    // The real boxes need the window, so they may come after the document.
    void setPrompter(Prompter* prompter) { prompter_ = prompter; }
    // Where the book is written; tests hand in one that fails.
    void setFileSystem(FileSystem* files) { files_ = files; }
    // The steps the progress bar can show (its width in pixels): a value
    // that shows no more than the last one is not reported.
    void setProgressSteps(int steps) { progressSteps_ = steps; }
    // The least time between two reports short of the full bar; 0: every step.
    void setProgressInterval(std::chrono::milliseconds interval) { progressInterval_ = interval; }

    SettingsService& settings() { return *settings_; }
    ProgramSettings& programSettings() { return program_; }
    const ProgramSettings& programSettings() const { return program_; }
    ScoreFileSettings& scoreFileSettings() { return scoreFile_; }
    const ScoreFileSettings& scoreFileSettings() const { return scoreFile_; }
    // The program settings from the store; the remembered score file
    // becomes the path.
    void loadProgramSettings(const ProgramSettings& defaults);
    // A failure is reported; false then.
    bool saveProgramSettings();
    bool saveScoreFileSettings();

    ScoreBook& book() { return book_; }
    const ScoreBook& book() const override { return book_; }
    const QString& path() const { return path_; }
    // A relative path is taken from the working folder now, so that it
    // still names the same file after a start from another folder.
    void setPath(const QString& path);
    bool modified() const { return modified_; }
    void setModified(bool on);

    // The score-file settings of the path, then the book from it; a failed
    // read offers Retry, Cancel leaves an empty, unnamed book. remember:
    // a loaded path heads the file history.
    void load(bool remember);
    // The book to the path; true when written.
    bool write();
    // The book to a new path, which becomes the path only once written.
    bool writeAs(const QString& path);

    // --- Changes made elsewhere ---
    // Whether the file at the path is no longer what this window last read
    // or wrote there.
    bool changedElsewhere() const;
    // The book as last read or written, the base of a merge.
    const ScoreBook& loadedBook() const { return loaded_; }
    const FileFingerprint& loadedFingerprint() const { return fingerprint_; }
    // The window's book becomes merged, and the file's version read with
    // that fingerprint the new base; the book stays modified.
    void adoptMerge(ScoreBook merged, ScoreBook fileBook, const FileFingerprint& file);

    // --- The recovery copy (beside the settings; none without a file name) ---
    void setRecoveryFile(const std::filesystem::path& file) { recoveryFile_ = file; }
    const std::filesystem::path& recoveryFile() const { return recoveryFile_; }
    // Written after each edit while the book has unsaved changes.
    void keepRecoveryCopy();
    // After a deliberate discard; a save removes it by itself.
    void dropRecoveryCopy();
    // The user chose to drop the changes: the copy goes when the book is
    // replaced or the window closes, unless an edit comes first.
    void acceptDiscard() { discardAccepted_ = true; }
    void finishDiscard();
    std::optional<RecoveryCopy> pendingRecovery() const;
    // The recovered book at its path, with the path's settings, modified.
    void restore(const RecoveryCopy& copy);

    // Centre names from a text file, Retry repeating the whole import.
    void importCentres(const QString& file);
    void addToHistory(const QString& path);

    // BookAccess.
    DateIndex& dateIndex() override { return book_.dateIndex(); }
    int removeDay(std::string_view date) override { return book_.removeDay(date); }
    bool appendPage(const NewPage& page) override { return book_.appendPage(page); }
    const std::vector<std::string>& centres() const override { return program_.Center; }
    void setCentres(std::vector<std::string> names) override { program_.Center = std::move(names); }
    const std::vector<std::string>& events() const override { return program_.Event; }
    void setEvents(std::vector<std::string> names) override { program_.Event = std::move(names); }
    void markEdited() override;

signals:
    // A load ended: the book, its path and the score-file settings are new.
    void bookReplaced();
    void bookEdited();
    void bookSaved();
    void pathChanged(const QString& path);
    void modifiedChanged(bool modified);
    // Before the book is read: the score-file settings of the new path.
    void scoreFileSettingsLoaded();
    // Whether there is a loaded or written file to save to.
    void saveAvailableChanged(bool available);
    // While loading or writing no second command may start.
    void busyChanged(bool busy);
    void statusChanged(const QString& text);
    void progressStarted(qint64 maximum);
    void progressAdvanced(int value);
    void progressEnded();

private:
    std::unique_ptr<SettingsService> settings_;
    Prompter* prompter_ = nullptr;
    FileSystem* files_ = nullptr;
    ScoreBook book_;
    ProgramSettings program_;
    ScoreFileSettings scoreFile_;
    QString path_;
    bool modified_ = false;
    // What the path held when this window last read or wrote it, set only
    // through setLoaded().
    ScoreBook loaded_;
    // Its bytes, made for the first recovery copy after it changed: every
    // edit's copy holds them, and they change only with loaded_.
    std::optional<std::string> loadedBytes_;
    void setLoaded(ScoreBook book, std::optional<std::string> bytes = std::nullopt);
    FileFingerprint fingerprint_;
    bool tracked_ = false;
    std::filesystem::path recoveryFile_;
    bool discardAccepted_ = false;
    int progressSteps_ = 1000;
    std::chrono::milliseconds progressInterval_{40};
};

}  // namespace pinzo
