/*
 * Stores settings through QSettings in the native format, mapping backslash-separated sections
 * onto the toolkit's slash-separated groups. Section and key names and text values are converted
 * between CP932 and QString at each crossing, while integers may stay typed. Writes land in
 * QSettings at once and only commit() syncs them and reports failure. QSettingsKeyTree pairs the
 * current product's store with the previous product's store under the same maker and can remove
 * the maker key once nothing is left in it.
 */
#include "app/qsettings_backend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "core/settings/settings_text.h"

namespace pinzo {

namespace {

// Section paths use "\" between levels; the toolkit uses "/".
QString groupPath(std::string_view section) {
    QString group = fromCp932(section);
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return group;
}

QString keyPath(std::string_view section, std::string_view key) {
    const QString group = groupPath(section);
    const QString name = fromCp932(key);
    // An empty section puts the key at the top level of the product key.
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

bool isNumber(const QVariant& v) {
    // Only integer types count; text, including digits stored as text, and any other type is read
    // through its string form.
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

QString text(const QVariant& v) {
    // A hand-edited value with a comma reads back as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

std::vector<std::string> toCp932List(const QStringList& names) {
    std::vector<std::string> out;
    for (const QString& n : names) out.push_back(toCp932(n));
    return out;
}

// Runs f inside the group and leaves it again.
template <typename F>
auto inGroup(QSettings& s, std::string_view section, F f) {
    s.beginGroup(groupPath(section));
    // The group is ended before returning, so later calls on the shared QSettings use full paths
    // again.
    auto result = f();
    s.endGroup();
    return result;
}

}  // namespace

QSettingsStore::QSettingsStore(const QString& maker, const QString& product)
    : maker_(maker),
      product_(product),
      settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, maker, product)) {
    // Only this product's own key counts, never the maker-wide or system files.
    settings_->setFallbacksEnabled(false);
}

QSettingsStore::~QSettingsStore() = default;

std::optional<std::string> QSettingsStore::find(std::string_view section, std::string_view key) {
    const QVariant v = settings_->value(keyPath(section, key));
    if (!v.isValid()) return std::nullopt;
    // A value stored as a number comes back as its decimal text.
    return toCp932(text(v));
}

std::optional<int> QSettingsStore::findInteger(std::string_view section, std::string_view key) {
    const QVariant v = settings_->value(keyPath(section, key));
    if (!v.isValid()) return std::nullopt;
    // Stored integers are narrowed to int directly; anything else goes through parseInteger on its
    // text form.
    if (isNumber(v)) return static_cast<int>(v.toLongLong());
    return parseInteger(toCp932(text(v)));
}

bool QSettingsStore::put(std::string_view section, std::string_view key, std::string_view value) {
    settings_->setValue(keyPath(section, key), fromCp932(value));
    // Always true: a write failure shows only when commit() syncs.
    return true;
}

bool QSettingsStore::putInteger(std::string_view section, std::string_view key, int value) {
    const QString path = keyPath(section, key);
    // A value already stored as text stays text.
    const QVariant old = settings_->value(path);
    if (old.isValid() && !isNumber(old)) {
        settings_->setValue(path, QString::number(value));
    } else {
        settings_->setValue(path, value);
    }
    return true;
}

bool QSettingsStore::hasKey(std::string_view section, std::string_view key) {
    return settings_->contains(keyPath(section, key));
}

bool QSettingsStore::hasSection(std::string_view section) {
    // True when anything lies under the section at any depth, a key or a subgroup.
    return inGroup(*settings_, section,
                   [this] { return !settings_->allKeys().isEmpty() || !settings_->childGroups().isEmpty(); });
}

std::vector<std::string> QSettingsStore::keys(std::string_view section) {
    // Only the keys directly in the section; sections() gives only its direct subgroups.
    return toCp932List(inGroup(*settings_, section, [this] { return settings_->childKeys(); }));
}

std::vector<std::string> QSettingsStore::sections(std::string_view section) {
    return toCp932List(inGroup(*settings_, section, [this] { return settings_->childGroups(); }));
}

bool QSettingsStore::removeSection(std::string_view section) {
    // A non-empty section removes just that group with all that lies under it; an empty one clears
    // the whole product.
    if (!section.empty()) {
        settings_->remove(groupPath(section));
        return true;
    }
    // The product key itself goes, not only what is in it.
    settings_->clear();
    settings_->sync();
    // A failed sync stops here, before the key or file itself is touched.
    if (settings_->status() != QSettings::NoError) return false;
#ifdef Q_OS_WIN
    // On Windows the product key is removed from its maker's key, one level up.
    QSettings maker(QStringLiteral("HKEY_CURRENT_USER\\Software\\") + maker_, QSettings::NativeFormat);
    maker.remove(product_);
    maker.sync();
    return maker.status() == QSettings::NoError;
#else
    const QString file = settings_->fileName();
    // Elsewhere the product's file is deleted; a file that is already absent counts as success.
    return !QFileInfo::exists(file) || QFile::remove(file);
#endif
}

bool QSettingsStore::copySection(SettingsStore& source, std::string_view from, std::string_view to) {
    auto* other = dynamic_cast<QSettingsStore*>(&source);
    // Another kind of store is copied through the base class's generic copy.
    if (!other) return SettingsStore::copySection(source, from, to);
    // Values keep their stored type (number or text) on the way.
    QSettings& in = other->settings();
    in.beginGroup(groupPath(from));
    // allKeys gives paths relative to the group, nested subgroups included, so the whole subtree
    // is copied under the target.
    const QStringList names = in.allKeys();
    const QString target = groupPath(to);
    for (const QString& name : names) settings_->setValue(target + QLatin1Char('/') + name, in.value(name));
    in.endGroup();
    return true;
}

// On systems other than Windows, a non-empty entry password first makes the file exist and sets it
// to owner read and write only; if that fails, false comes back and nothing is synced.
bool QSettingsStore::commit() {
#ifndef Q_OS_WIN
    // The registry is the user's own; a settings file is made so before the
    // entry password goes into it (the file's permissions stay on writing).
    if (!settings_->value(keyPath("Entry", "Password")).toString().isEmpty()) {
        const QString file = settings_->fileName();
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        if (!f.exists() && f.open(QIODevice::WriteOnly)) f.close();
        if (!f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) return false;
    }
#endif
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

// The current product and the previous product share the maker name, so both stores sit under one
// maker key or folder.
QSettingsKeyTree::QSettingsKeyTree()
    : product_(QString::fromUtf8(settings_text::kMaker), QString::fromUtf8(settings_text::kProduct)),
      previous_(QString::fromUtf8(settings_text::kMaker), QString::fromUtf8(settings_text::kPreviousProduct)) {}

// True also when nothing needed removing; false only when a removal failed.
bool QSettingsKeyTree::removeMakerKeyIfEmpty() {
    const QString maker = QString::fromUtf8(settings_text::kMaker);
#ifdef Q_OS_WIN
    QSettings software(QStringLiteral("HKEY_CURRENT_USER\\Software"), QSettings::NativeFormat);
    software.beginGroup(maker);
    const bool empty = software.childGroups().isEmpty() && software.childKeys().isEmpty();
    software.endGroup();
    if (!empty) return true;
    software.remove(maker);
    software.sync();
    return software.status() == QSettings::NoError;
#else
    // Elsewhere the maker key is the folder that holds the products' files.
    const QDir folder = QFileInfo(product_.settings().fileName()).absoluteDir();
    // Only a folder named after the maker is removed, so a settings path moved elsewhere, as in
    // tests, is left alone.
    if (folder.dirName() != maker || !folder.exists()) return true;
    // Hidden and system entries count too, so a folder holding only such files stays.
    if (!folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) return true;
    return QDir().rmdir(folder.absolutePath());
#endif
}

}  // namespace pinzo
