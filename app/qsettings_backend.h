#pragma once
// Registry mode on the toolkit's native settings: the Windows registry under
// HKEY_CURRENT_USER\Software\ぱらみ, and elsewhere one file per product in
// the user's configuration folder (~/.config/ぱらみ/ピンゾー4.conf). Names and
// values cross into the toolkit through the CP932 adapter.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "core/settings/settings_store.h"
#include "platform/qt_text.h"

class QSettings;

namespace pinzo {

class QSettingsStore : public SettingsStore {
public:
    // The key of one product of the maker, in the native format. Tests move
    // it with QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder).
    QSettingsStore(const QString& maker, const QString& product);
    ~QSettingsStore() override;

    QSettings& settings() { return *settings_; }

    std::optional<std::string> find(std::string_view section, std::string_view key) override;
    std::optional<int> findInteger(std::string_view section, std::string_view key) override;
    bool put(std::string_view section, std::string_view key, std::string_view value) override;
    bool putInteger(std::string_view section, std::string_view key, int value) override;
    bool hasKey(std::string_view section, std::string_view key) override;
    bool hasSection(std::string_view section) override;
    std::vector<std::string> keys(std::string_view section) override;
    std::vector<std::string> sections(std::string_view section) override;
    bool removeSection(std::string_view section) override;
    bool copySection(SettingsStore& source, std::string_view from, std::string_view to) override;
    bool commit() override;

private:
    QString maker_;
    QString product_;
    std::unique_ptr<QSettings> settings_;
};

class QSettingsKeyTree : public KeyTree {
public:
    QSettingsKeyTree();
    SettingsStore& product() override { return product_; }
    SettingsStore& previousProduct() override { return previous_; }
    bool removeMakerKeyIfEmpty() override;

private:
    QSettingsStore product_;
    QSettingsStore previous_;
};

}  // namespace pinzo
