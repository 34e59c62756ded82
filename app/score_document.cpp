#include "app/score_document.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <optional>
#include <system_error>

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

std::string toUtf8Path(const QString& path) { return path.toStdString(); }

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
    keepRecoveryCopy();
    emit bookEdited();
}

bool ScoreDocument::changedElsewhere() const {
    return tracked_ && !path_.isEmpty() && changedSince(toPath(path_), fingerprint_);
}

void ScoreDocument::setLoaded(ScoreBook book, std::optional<std::string> bytes) {
    loaded_ = std::move(book);
    loadedBytes_ = std::move(bytes);
}

void ScoreDocument::adoptMerge(ScoreBook merged, ScoreBook fileBook, const FileFingerprint& file) {
    book_ = std::move(merged);
    setLoaded(std::move(fileBook));
    fingerprint_ = file;
    tracked_ = true;
    setModified(true);
    keepRecoveryCopy();
    emit bookReplaced();
}

void ScoreDocument::finishDiscard() {
    if (!discardAccepted_) return;
    discardAccepted_ = false;
    dropRecoveryCopy();
}

void ScoreDocument::keepRecoveryCopy() {
    discardAccepted_ = false;
    if (recoveryFile_.empty() || !modified_) return;
    QDir().mkpath(fromPath(recoveryFile_.parent_path()));
    const bool based = tracked_ && !path_.isEmpty();
    if (based && !loadedBytes_) loadedBytes_ = scoreFileBytes(loaded_);
    writeRecovery(recoveryFile_, toUtf8Path(path_),
                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm")).toStdString(), book_,
                  based ? &*loadedBytes_ : nullptr, files_ ? *files_ : FileSystem::real());
}

void ScoreDocument::dropRecoveryCopy() {
    if (recoveryFile_.empty()) return;
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(recoveryFile_, ec))) {
        std::filesystem::remove(recoveryFile_, ec);
    }
}

std::optional<RecoveryCopy> ScoreDocument::pendingRecovery() const {
    if (recoveryFile_.empty()) return std::nullopt;
    return readRecovery(recoveryFile_);
}

void ScoreDocument::restore(const RecoveryCopy& copy) {
    emit busyChanged(true);
    setPath(QString::fromStdString(copy.bookPath));
    settings_->loadScoreFileSettings(toPath(path_), scoreFile_);
    emit scoreFileSettingsLoaded();
    readScoreBook(copy.bookBytes, book_);
    // The file as it is now is the base: the recovered days are the changes,
    // so that a save after another program changes the file merges them with
    // its days instead of taking them for days that program removed.
    fingerprint_ = fingerprintOf(toPath(path_));
    tracked_ = !path_.isEmpty();
    setLoaded(book_);
    // Without a file to read, the recovered book stays the base.
    ScoreBook now;
    std::string nowBytes;
    LoadResult read{LoadStatus::CannotOpen};
    if (tracked_) read = loadScoreFile(toPath(path_), now, {}, &nowBytes);
    if (read.status == LoadStatus::Loaded) {
        ScoreBook base;
        if (copy.baseBytes) readScoreBook(*copy.baseBytes, base);
        if (copy.baseBytes && scoreFileBytes(now) != scoreFileBytes(base)) {
            // Another program (a sync tool, a second window) changed the file
            // after the window read it: the book it had read stays the base,
            // and the next save offers to merge rather than write over those
            // days. Books compared, not bytes: the base is the file as it was
            // read, which need not be in the form the window writes.
            setLoaded(std::move(base), copy.baseBytes);
            fingerprint_ = FileFingerprint{true, copy.baseBytes->size(), 0, bytesHash(*copy.baseBytes)};
        } else {
            setLoaded(std::move(now), read.fromUtf8 ? std::nullopt : std::optional<std::string>(std::move(nowBytes)));
        }
    }
    emit saveAvailableChanged(!path_.isEmpty());
    emit bookReplaced();
    setModified(true);
    emit busyChanged(false);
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

// Passes on only the values that fill more of the bar, and no more often
// than the eye can follow: each report repaints the bar at once, and the
// largest book is read in a few hundredths of a second. The full bar is
// always reported.
class ProgressSteps {
public:
    ProgressSteps(qint64 maximum, int steps, std::chrono::milliseconds interval)
        : maximum_(std::min<qint64>(maximum, 32000)), steps_(steps), interval_(interval.count()) {
        clock_.start();
    }
    bool advances(qint64 value) {
        if (maximum_ <= 0) return false;
        value = std::clamp<qint64>(value, 0, maximum_);
        const qint64 step = value * steps_ / maximum_;
        if (step == last_) return false;
        if (value < maximum_ && interval_ > 0) {
            const qint64 now = clock_.elapsed();
            if (now - shown_ < interval_) return false;
            shown_ = now;
        }
        last_ = step;
        return true;
    }

private:
    qint64 maximum_;
    qint64 steps_;
    qint64 interval_;
    qint64 last_ = 0;
    qint64 shown_ = 0;
    QElapsedTimer clock_;
};

}  // namespace

void ScoreDocument::load(bool remember) {
    emit busyChanged(true);
    emit saveAvailableChanged(false);
    settings_->loadScoreFileSettings(toPath(path_), scoreFile_);
    emit scoreFileSettingsLoaded();
    finishDiscard();
    tracked_ = false;
    setLoaded(ScoreBook());
    for (;;) {
        book_.clear();
        if (path_.isEmpty()) break;
        emit statusChanged(u8(score_file_text::kReading));
        const std::filesystem::path file = toPath(path_);
        // Taken first: a change made while the book is read shows at the next save.
        const FileFingerprint before = fingerprintOf(file);
        std::uint64_t divisor = 1;
        std::optional<ProgressSteps> steps;
        // Kept as the base a recovery copy names: making it again from the
        // book at the first edit cost as much as writing the copy.
        std::string bytes;
        const LoadResult r = loadScoreFile(
            file, book_,
            [&](std::uint64_t position, std::uint64_t size) {
                if (!steps) {
                    divisor = progressDivisor(size);
                    const auto maximum = static_cast<qint64>(size / divisor);
                    emit progressStarted(maximum);
                    steps.emplace(maximum, progressSteps_, progressInterval_);
                }
                const auto value = static_cast<int>(position / divisor);
                if (steps->advances(value)) emit progressAdvanced(value);
            },
            &bytes);
        emit progressEnded();
        if (r.status == LoadStatus::Loaded) {
            fingerprint_ = before;
            // A book read converted has no bytes of its own form to keep.
            setLoaded(book_, r.fromUtf8 ? std::nullopt : std::optional<std::string>(std::move(bytes)));
            tracked_ = true;
            emit statusChanged(u8(r.fromUtf8 ? score_file_text::kOpenedFromUtf8 : score_file_text::kOpened));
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
    // Without a file 上書き保存 asks for a name, as 名前を付けて保存 does.
    if (path_.isEmpty()) emit saveAvailableChanged(true);
    emit bookReplaced();
    emit busyChanged(false);
}

bool ScoreDocument::write() {
    emit busyChanged(true);
    bool saved = false;
    for (;;) {
        emit statusChanged(u8(score_file_text::kWriting));
        // The bar's range stops at 32,000; a larger book fills it in proportion.
        const int lines = book_.lineCount();
        const int maximum = std::min(lines, 32000);
        emit progressStarted(lines);
        ProgressSteps steps(maximum, progressSteps_, progressInterval_);
        std::string written;
        const SaveStatus s = saveScoreFile(
            toPath(path_), book_, files_ ? *files_ : FileSystem::real(),
            [&](int line, int) {
                const auto value = static_cast<int>(static_cast<qint64>(line) * maximum / std::max(lines, 1));
                if (steps.advances(value)) emit progressAdvanced(value);
            },
            &written);
        emit progressEnded();
        emit saveAvailableChanged(true);
        if (s == SaveStatus::Saved || s == SaveStatus::SavedWithoutBackup) {
            fingerprint_ = fingerprintOfWritten(toPath(path_), written);
            setLoaded(book_, std::move(written));
            tracked_ = true;
            dropRecoveryCopy();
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
