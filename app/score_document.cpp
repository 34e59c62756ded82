#include "app/score_document.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>

#include "core/center_import.h"
#include "core/file_system.h"
#include "core/score_file.h"
#include "platform/prompter.h"
#include "platform/qt_path.h"
#include "platform/qt_text.h"

namespace pinzo {

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

QString absolute(const QString& path) { return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath(); }

}  // namespace

ScoreDocument::ScoreDocument(const std::filesystem::path& programFolder, KeyTree& keyTree, QObject* parent)
    : QObject(parent), settings_(std::make_unique<SettingsService>(programFolder, keyTree)) {}

ScoreDocument::~ScoreDocument() = default;

void ScoreDocument::loadProgramSettings(const ProgramSettings& defaults) {
    program_ = settings_->loadProgramSettings(defaults);
    setPath(fromCp932(program_.ScoreFileName));
}

bool ScoreDocument::saveProgramSettings() {
    const SettingsResult r = settings_->saveProgramSettings(program_);
    if (!r) prompter_->error(QString::fromStdString(r.message));
    return static_cast<bool>(r);
}

bool ScoreDocument::saveScoreFileSettings() {
    const SettingsResult r = settings_->saveScoreFileSettings(toPath(path_), scoreFile_);
    if (!r) prompter_->error(QString::fromStdString(r.message));
    return static_cast<bool>(r);
}

void ScoreDocument::setPath(const QString& given) {
    const QString path = absolute(given);
    if (path == path_) return;
    path_ = path;
    emit pathChanged(path_);
}

void ScoreDocument::setModified(bool on) {
    if (on == modified_) return;
    modified_ = on;
    emit modifiedChanged(on);
}

void ScoreDocument::markEdited() {
    setModified(true);
    emit bookEdited();
}

void ScoreDocument::addToHistory(const QString& path) {
    const QString full = absolute(path);
    const std::string entry = toCp932(full);
    auto& h = program_.History;
    // Older entries may be relative; they name the same file all the same.
    h.erase(std::remove_if(h.begin(), h.end(), [&](const std::string& e) { return absolute(fromCp932(e)) == full; }),
            h.end());
    h.insert(h.begin(), entry);
    if (h.size() > static_cast<std::size_t>(kMaxHistory)) h.resize(kMaxHistory);
}

namespace {

// Passes on only the values that fill more of the bar: a signal for each of
// 5000 page records costs more than reading them.
class ProgressSteps {
public:
    ProgressSteps(qint64 maximum, int steps) : maximum_(std::min<qint64>(maximum, 32000)), steps_(steps) {}
    bool advances(qint64 value) {
        if (maximum_ <= 0) return false;
        const qint64 step = std::clamp<qint64>(value, 0, maximum_) * steps_ / maximum_;
        if (step == last_) return false;
        last_ = step;
        return true;
    }

private:
    qint64 maximum_;
    qint64 steps_;
    qint64 last_ = 0;
};

}  // namespace

void ScoreDocument::load(bool remember) {
    emit busyChanged(true);
    emit saveAvailableChanged(false);
    settings_->loadScoreFileSettings(toPath(path_), scoreFile_);
    emit scoreFileSettingsLoaded();
    for (;;) {
        book_.clear();
        if (path_.isEmpty()) break;
        emit statusChanged(u8(score_file_text::kReading));
        const std::filesystem::path file = toPath(path_);
        std::uint64_t divisor = 1;
        std::optional<ProgressSteps> steps;
        const LoadResult r = loadScoreFile(file, book_, [&](std::uint64_t position, std::uint64_t size) {
            if (!steps) {
                divisor = progressDivisor(size);
                const auto maximum = static_cast<qint64>(size / divisor);
                emit progressStarted(maximum);
                steps.emplace(maximum, progressSteps_);
            }
            const auto value = static_cast<int>(position / divisor);
            if (steps->advances(value)) emit progressAdvanced(value);
        });
        emit progressEnded();
        if (r.status == LoadStatus::Loaded) {
            emit statusChanged(u8(score_file_text::kOpened));
            emit saveAvailableChanged(true);
            if (remember) addToHistory(path_);
            break;
        }
        bool retry;
        if (r.status == LoadStatus::CannotOpen) {
            emit statusChanged(u8(score_file_text::kNotReady));
            // The file on a detail line: a path stored long ago may no longer be there.
            retry = prompter_->retryCancel(u8(score_file_text::kCannotRead) + QLatin1Char('\n') + path_,
                                           u8(score_file_text::kReadErrorCaption));
        } else {
            emit statusChanged(u8(score_file_text::kCannotRead));
            retry = prompter_->retryCancel(QString::fromStdString(loadErrorText(path_.toStdString(), r.code, r.line)),
                                           u8(score_file_text::kReadErrorCaption));
        }
        if (!retry) setPath(QString());
    }
    emit bookReplaced();
    emit busyChanged(false);
}

bool ScoreDocument::write() {
    emit busyChanged(true);
    bool saved = false;
    for (;;) {
        emit statusChanged(u8(score_file_text::kWriting));
        emit progressStarted(book_.lineCount());
        ProgressSteps steps(book_.lineCount(), progressSteps_);
        const SaveStatus s =
            saveScoreFile(toPath(path_), book_, files_ ? *files_ : FileSystem::real(), [&](int line, int) {
                const int value = std::min(line, 32000);
                if (steps.advances(value)) emit progressAdvanced(value);
            });
        emit progressEnded();
        emit saveAvailableChanged(true);
        if (s == SaveStatus::Saved || s == SaveStatus::SavedWithoutBackup) {
            setModified(false);
            emit bookSaved();
            emit statusChanged(
                u8(s == SaveStatus::Saved ? score_file_text::kSaved : score_file_text::kSavedWithoutBackup));
            saveScoreFileSettings();
            saved = true;
            break;
        }
        const bool cannotCreate = s == SaveStatus::CannotCreate;
        emit statusChanged(u8(cannotCreate ? score_file_text::kNotReady : score_file_text::kCannotWrite));
        if (!prompter_->retryCancel(u8(cannotCreate ? score_file_text::kCannotCreate : score_file_text::kCannotWrite),
                                    u8(score_file_text::kWriteErrorCaption))) {
            break;
        }
    }
    emit busyChanged(false);
    return saved;
}

bool ScoreDocument::writeAs(const QString& path) {
    const QString previous = path_;
    setPath(path);
    if (write()) return true;
    // The caption and the next save still mean the file the book came from.
    setPath(previous);
    return false;
}

void ScoreDocument::importCentres(const QString& file) {
    for (;;) {
        if (file.isEmpty()) return;
        std::vector<std::string> names;
        emit statusChanged(u8(center_import_text::kReading));
        const ImportStatus status = readCentreNames(toPath(file), names);
        if (status == ImportStatus::Imported) {
            mergeCentreNames(program_.Center, names);
            emit statusChanged(u8(center_import_text::kDone));
            return;
        }
        if (status == ImportStatus::NothingRead) return;
        const bool cannotOpen = status == ImportStatus::CannotOpen;
        emit statusChanged(u8(cannotOpen ? center_import_text::kNotReady : center_import_text::kCannotRead));
        if (!prompter_->retryCancel(u8(cannotOpen ? center_import_text::kCannotRead : center_import_text::kWrongFile),
                                    u8(center_import_text::kReadErrorCaption))) {
            return;
        }
    }
}

}  // namespace pinzo
