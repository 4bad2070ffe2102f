#pragma once
// The sendings of the application: it owns the e-mail and FTP routines,
// starts them for what a list has selected (the selected resources' to-do
// lists by e-mail or on the FTP server, the selected tasks to the resources
// assigned to them) and tells their progress on the status line. The
// commands ask it; the lists only say what is selected.
#include <QString>
#include <functional>
#include <memory>
#include <string>

class TTMApplicationPropManager;
class TTMDistribution;
class TTMResourceGridController;
class TTMTaskViewController;

class TSendingService {
 public:
  // showStatus puts a line on the status bar (an empty one clears it).
  TSendingService(TTMApplicationPropManager& settings, std::function<void(const QString&)> showStatus);
  ~TSendingService();

  TTMDistribution& Distribution() { return *FDistribution; }

  // Each does nothing while nothing is selected.
  void SendToDoLists(const TTMResourceGridController& list);
  void PublishToDoLists(const TTMResourceGridController& list);
  void SendTasksToResources(const TTMTaskViewController& tasks);

 private:
  // Which message or upload of how many, then the client's own status text.
  void ShowStatus(const std::string& text);

  std::unique_ptr<TTMDistribution> FDistribution;
  std::function<void(const QString&)> FShowStatus;
  std::string FProgress;
};
