#include "PDEPane.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "HelpExtension.h"
#include "MacDataModelInterface.h"
#include "PDEPluginCallback.h"
#include "PrintSettings.h"
#include "TranslateExtension.h"
#include "Translation.h"
#include "UIServices.h"
#include "ViewExtension.h"

namespace {

// A number among a list row's facts as text (whole numbers without a fraction).
std::string NumberText(double number) {
  char text[32];
  std::snprintf(text, sizeof text, "%.15g", number);
  return text;
}

}  // namespace

// Runs a panel operation, logging any exception and answering fallback.
#define PANE_BOUNDARY(fallback, body)                                         \
  try {                                                                       \
    body                                                                      \
  } catch (const std::exception& e) {                                         \
    iLogger.error("%s failed: %s", __func__, e.what());                      \
  } catch (...) {                                                             \
    iLogger.error("%s failed: unknown exception", __func__);                 \
  }                                                                           \
  return fallback;

TLQ550_PDEPane::TLQ550_PDEPane(const PaneDescription& description, PDEPluginCallback* callback)
    : m_description(description),
      m_callback(callback),
      m_printSettings(&TLQ550_PrintSettings::sharedInstance()),
      iLogger(description.clientName) {}

void TLQ550_PDEPane::Initialise() {
  pdeName = m_printSettings->translation().getTranslationForStringId(m_description.displayNameId);
  ppd = m_callback ? m_callback->ppdFile() : nullptr;
  pdeBundle = m_printSettings->bundleForDriver();
  if (m_description.subscribes) {
    TLQ550_PrintSettingsClient client;
    client.setIClientName(m_description.clientName);
    client.setIClientSettingsPath(m_printSettings->GetFQDNForKey("") + m_description.settingsPathSuffix);
    if (m_description.emptyFeatureList) client.setIClientFeatures(std::vector<std::string>());
    m_subscribed = m_printSettings->subscribe(this, client);
  }
  iLogger.info("Initializing!");
  fillUIValues();
  _isInWillShow = false;
}

void TLQ550_PDEPane::LogConstructionFailure(const char* what) {
  TLQ550_LogToConsole("PDEPane").error("A pane could not be created: %s", what);
}

TLQ550_PDEPane::~TLQ550_PDEPane() {
  if (m_subscribed) m_printSettings->unSubscribe(this);
}

std::string TLQ550_PDEPane::panelName() {
  PANE_BOUNDARY(std::string(), {
    if (pdeName.empty())
      pdeName = m_printSettings->translation().getTranslationForStringId(m_description.lateDisplayNameId);
    return pdeName;
  })
}

ui::View* TLQ550_PDEPane::BuildView() {
  if (!m_interface.root) m_interface = loadInterface();
  if (!m_interface.root) return nullptr;
  m_featureMappingList = featureSubViews();
  MacDataModelInterface* bridge = m_printSettings->dataModelInterface();
  for (const auto& feature : m_featureMappingList) {
    if (bridge && m_description.paneName && bridge->IsValidFeature(feature.first, m_description.paneName))
      addSubViewVertically(m_interface.root.get(), feature.second, true);
  }
  updateUIValues();
  updateUIState();
  translate(*m_interface.root, m_printSettings->translation());
  return m_interface.root.get();
}

ui::View* TLQ550_PDEPane::panelView() { PANE_BOUNDARY(nullptr, { return BuildView(); }) }

void TLQ550_PDEPane::willShow() {
  PANE_BOUNDARY(, {
    _isInWillShow = true;
    fillUIValues();
    updateUIValues();
    updateUIState();
    m_printSettings->setIsInDriverPDE(true);
    return;
  })
}

bool TLQ550_PDEPane::shouldHide() {
  _isInWillShow = false;
  m_printSettings->setIsInDriverPDE(false);
  return true;
}

bool TLQ550_PDEPane::saveValuesAndReturnError(std::string* error) {
  PANE_BOUNDARY(false, {
    if (m_printSettings->isAlreadyPrinting()) return true;
    if (m_printSettings->SaveSettingsToPreset()) return true;
    if (error) *error = "The print settings could not be saved.";
    return false;
  })
}

bool TLQ550_PDEPane::restoreValuesAndReturnError(std::string* error) {
  PANE_BOUNDARY(false, {
    if (m_printSettings->isAlreadyPrinting()) return true;
    if (m_printSettings->RestoreSettingsFromPreset()) return true;
    if (error) *error = "The print settings could not be restored.";
    return false;
  })
}

bool TLQ550_PDEPane::summaryInfo(std::vector<std::pair<std::string, std::string>>& info) {
  PANE_BOUNDARY(false, {
    if (m_printSettings->isAlreadyPrinting()) return false;
    info.clear();
    m_printSettings->dataModelInterface();
    const PlatformDictionary all = m_printSettings->allPrintSettingsFromDataModel();
    for (const auto& entry : all.entries()) {
      // The community name is a secret: never shown, as in the log.
      if (entry.first == "SNMPCommunityName") continue;
      if (entry.second.isString()) info.emplace_back(entry.first, entry.second.string().UTF8String());
    }
    // The connection state is no table key; the summary carries it so that
    // the dialog can tell when the printer has answered.
    if (std::optional<std::string> state = m_printSettings->printSettingsFromDataModelForKey("BidiConnectionStatus"))
      info.emplace_back("BidiConnectionStatus", *state);
    return true;
  })
}

void TLQ550_PDEPane::printWindowWillClose(bool) {
  PANE_BOUNDARY(, {
    m_printSettings->setIsAlreadyPrinting(false);
    m_printSettings->setIsInDriverPDE(false);
    m_printSettings->setCachedPrintSettings(std::nullopt);
    m_printSettings->flushDataModel();
    m_printSettings->setIsDoneLoadingPresets(false);
    _isInWillShow = false;
    return;
  })
}

bool TLQ550_PDEPane::shouldShowHelp() {
  PANE_BOUNDARY(false, {
    ui::OpenURL(createHelpURL(m_description.helpPage, m_printSettings->bundleForDriver()));
    return false;
  })
}

void TLQ550_PDEPane::settingsDataModelDidupdate() {
  PANE_BOUNDARY(, {
    if (m_interface.root && _isInWillShow) {
      updateUIValues();
      updateUIState();
    }
    return;
  })
}

std::map<std::string, std::string> TLQ550_PDEPane::genericFill(const std::string& dataModelKey) {
  std::map<std::string, std::string> choices;
  MacDataModelInterface* bridge = m_printSettings->dataModelInterface();
  if (!bridge) return choices;
  const PlatformDictionary values = bridge->ReturnValuesForDataModelKey(dataModelKey);
  for (const auto& entry : values.entries()) {
    if (!entry.second.isString() || !bridge->IsValidSettingValue(entry.first, dataModelKey)) continue;
    choices[entry.first] = m_printSettings->translation().getTranslationForStringId(entry.second.string().UTF8String());
  }
  PaneDynamicList filled;
  filled.name = dataModelKey;
  for (const auto& choice : choices) filled.rows.push_back(PaneListRow{choice.first, choice.second, {}});
  auto same = std::find_if(m_filledLists.begin(), m_filledLists.end(),
                           [&](const PaneDynamicList& list) { return list.name == dataModelKey; });
  if (same != m_filledLists.end())
    *same = std::move(filled);
  else
    m_filledLists.push_back(std::move(filled));
  return choices;
}

bool TLQ550_PDEPane::dynamicLists(std::vector<PaneDynamicList>& lists) {
  lists.clear();
  PANE_BOUNDARY(false, {
    CollectDynamicLists(lists);
    return !lists.empty();
  })
}

void TLQ550_PDEPane::CollectDynamicLists(std::vector<PaneDynamicList>& lists) {
  typedef std::vector<std::pair<std::string, MacViewModelDynamicItem>> Items;
  lists = m_filledLists;
  MacDataModelInterface* bridge = m_printSettings->dataModelInterface();
  for (const std::string& group : dynamicListGroups()) {
    PaneDynamicList list;
    list.name = group;
    const Items items = bridge ? bridge->TryGetDynamicItemsforGroupKey(group).value_or(Items()) : Items();
    for (const auto& item : items) {
      PaneListRow row{item.first, item.second.title, {}};
      for (const auto& property : item.second.propertyBag.entries()) {
        if (property.second.isString())
          row.properties.emplace_back(property.first, property.second.string().UTF8String());
        else if (property.second.kind() == PlatformValue::KIND_NUMBER)
          row.properties.emplace_back(property.first, NumberText(property.second.number()));
      }
      list.rows.push_back(std::move(row));
    }
    lists.push_back(std::move(list));
  }
}
