/*
 * Passes the selected resources or tasks to the distribution object and merges its two reports
 * into one status line. The progress hook only stores its text in FProgress; the line is written
 * when the next status text arrives.
 */
#include "TSendingService.h"

#include <QTabWidget>
#include <vector>

#include "ITMKernel.h"
#include "TTMDistribution.h"
#include "TTMResourceGridController.h"
#include "TTMTaskViewController.h"

TSendingService::TSendingService(TTMApplicationPropManager& settings, std::function<void(const QString&)> showStatus)
    : FDistribution(std::make_unique<TTMDistribution>(settings)), FShowStatus(std::move(showStatus)) {
  FDistribution->SetStatusHook([this](const std::string& text) { ShowStatus(text); });
  FDistribution->SetProgressHook([this](size_t number, size_t count, const std::string& whom) {
    FProgress = std::to_string(number) + " of " + std::to_string(count) + ": " + whom;
  });
}

TSendingService::~TSendingService() = default;

void TSendingService::ShowStatus(const std::string& text) {
  // An empty text ends the display, so the stored progress is dropped and can't prefix a later
  // sending's first line.
  if (text.empty()) FProgress.clear();
  QString line = QString::fromStdString(text);
  // For the second of three messages the line reads "2 of 3: ", the recipient, a dash and the
  // status text.
  if (!text.empty() && !FProgress.empty()) line = QString::fromStdString(FProgress) + "  -  " + line;
  FShowStatus(line);
}

void TSendingService::SendToDoLists(const TTMResourceGridController& list) {
  std::vector<ITMResource*> selected;
  list.GetSelectedResources(selected);
  // Nothing is started without a resource manager, which is passed on by reference.
  if (list.ResourceManager() && !selected.empty()) FDistribution->SendToDoListsByEMail(selected, *list.ResourceManager());
}

void TSendingService::PublishToDoLists(const TTMResourceGridController& list) {
  std::vector<ITMResource*> selected;
  list.GetSelectedResources(selected);
  if (list.ResourceManager() && !selected.empty()) FDistribution->PublishToDoListsByFTP(selected, *list.ResourceManager());
}

void TSendingService::SendTasksToResources(const TTMTaskViewController& tasks) {
  std::vector<ITMTask*> selected;
  tasks.GetSelectedTasks(selected);
  if (selected.empty()) return;
  FDistribution->SendTasksToResources(selected, *tasks.Kernel().GetAssignmentManager());
}
