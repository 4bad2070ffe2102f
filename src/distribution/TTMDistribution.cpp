#include "TTMDistribution.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "CSVExport.h"
#include "ITMAssignmentManager.h"
#include "ITMKernel.h"
#include "ITMResource.h"
#include "ITMResourceManager.h"
#include "ITMTask.h"
#include "RemoteNames.h"
#include "TTMApplicationPropManager.h"
#include "TaskToHTML.h"
#include "TempFiles.h"
#include "ToDoListOrder.h"
#include "Translate.h"
#include "UserPrompt.h"

namespace {
// Sets a flag for the lifetime of a scope.
class TBusyScope {
 public:
  // The destructor writes false rather than the earlier value, so scopes on one flag must not
  // nest: an inner one would clear it while the outer still runs. RefuseWhileBusy() has to come
  // before the scope, which would otherwise make the routine refuse itself.
  explicit TBusyScope(bool& flag) : FFlag(flag) { FFlag = true; }
  ~TBusyScope() { FFlag = false; }
  TBusyScope(const TBusyScope&) = delete;
  TBusyScope& operator=(const TBusyScope&) = delete;

 private:
  bool& FFlag;
};

// The HTML marker of queued messages: any non-empty text says "HTML".
const char* const kHtml = "html";

std::string ToDoListTitle(const ITMResource& resource) {
  return PlTrArgs(PlTr("TTMDistribution", "To Do List for '%1'"), {resource.GetName()});
}

void ReportNothingToSend(const ITMResource& resource) {
  Prompt::Information(PlTrArgs(PlTr("TTMDistribution", "No data to send for resource '%1',all task have been completed."),
                               {resource.GetName()}));
}

// Characters that would break the link in a mail reader are percent-encoded.
std::string UrlPathSegment(const std::string& name) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : name) {
    // A slash is not in the list, so the name stays a single path segment. Other bytes become two
    // hex digits, high half first: a space is 0x20, giving 2 and 0, hence "%20". The unsigned char
    // keeps bytes above 127 from turning negative, which isalnum and the table index could not
    // take.
    if (std::isalnum(c) || std::string_view("-._~!$&'()*+,;=:@").find(char(c)) != std::string_view::npos) {
      out += char(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}
}  // namespace

// The queues get callbacks instead of finished options, so a changed setting takes effect the next
// time a queue asks. The callbacks hold `this`, which is why the object must stay where it is; the
// deleted copy operations ensure that.
TTMDistribution::TTMDistribution(TTMApplicationPropManager& settings)
    : FSettings(settings), FEMail([this] { return SmtpOptions(); }), FUploads([this] { return FtpOptions(); }) {}

TTMDistribution::~TTMDistribution() = default;

void TTMDistribution::SetStatusHook(TStatusHook hook) {
  // The first queue takes a copy and the second the moved original; the other way round the first
  // would leave an empty hook behind.
  FEMail.SetStatusHook(hook);
  FUploads.SetStatusHook(std::move(hook));
}

void TTMDistribution::SetProgressHook(TProgressHook hook) {
  FEMail.SetProgressHook(hook);
  FUploads.SetProgressHook(std::move(hook));
}

std::string TTMDistribution::BusyText() {
  return PlTr("TTMDistribution",
              "To-do lists are being sent or published right now.\nWait until that has finished, then try again.");
}

// FBusy covers the whole of a bulk routine, including the time spent rendering and prompting
// before a queue runs. The two queue checks cover sendings started directly through
// SendQueuedEMails() or PutQueuedFiles().
bool TTMDistribution::IsBusy() const { return FBusy || FEMail.IsSending() || FUploads.IsPutting(); }

bool TTMDistribution::RefuseWhileBusy() const {
  if (!IsBusy()) return false;
  Prompt::Warning(BusyText());
  return true;
}

void TTMDistribution::QueueEMail(const std::string& htmlMarker, const std::string& recipient,
                                 const std::string& attachmentPath, const std::vector<std::string>& bodyLines,
                                 const std::string& subject, const std::string& label) {
  FEMail.QueueEMail(htmlMarker, recipient, attachmentPath, bodyLines, subject, label);
}

void TTMDistribution::ClearEMailQueue() { FEMail.ClearEMailQueue(); }

void TTMDistribution::SendQueuedEMails() { FEMail.SendQueuedEMails(); }

void TTMDistribution::QueueUpload(const std::string& localPath, const std::string& remoteName,
                                  const std::string& label) {
  FUploads.QueueUpload(localPath, remoteName, label);
}

bool TTMDistribution::PutQueuedFiles() { return FUploads.PutQueuedFiles(); }

TSmtpOptions TTMDistribution::SmtpOptions() {
  if (FSettings.GetSMTPType() == 0) FSmtpAuth = TSmtpAuth::None;
  else if (FSettings.GetSMTPType() == 1) FSmtpAuth = TSmtpAuth::UserPassword;
  TSmtpOptions o;
  o.Host = FSettings.GetSMTPHost();
  o.Port = FSettings.GetSMTPPort();
  o.Auth = FSmtpAuth;
  o.User = FSettings.GetSMTPUser();
  o.Password = FSettings.GetSMTPPassword();
  o.AllowPlainPassword = FSettings.GetSMTPAllowPlainPassword();
  o.SenderName = FSettings.GetSenderName();
  o.SenderEMail = FSettings.GetSenderEMail();
  o.CaFile = FCaFile;
  return o;
}

TFtpOptions TTMDistribution::FtpOptions() const {
  TFtpOptions o;
  o.Host = FSettings.GetFTPHost();
  o.User = FSettings.GetFTPUser();
  o.Password = FSettings.GetFTPPassword();
  o.Outdir = FSettings.GetOutdir();
  o.HTTPAdress = FSettings.GetHTTPAdress();
  o.SendNotify = FSettings.GetSendNotify();
  // With the proxy switched off its stored host and log-in are not copied, and o.Proxy keeps its
  // defaults.
  if (FSettings.GetFTPProxyUsing()) {
    o.Proxy.Using = true;
    o.Proxy.Host = FSettings.GetFTPProxyHost();
    o.Proxy.Port = FSettings.GetFTPProxyPort();
    o.Proxy.User = FSettings.GetFTPProxyUser();
    o.Proxy.Password = FSettings.GetFTPProxyPassword();
    const int kind = FSettings.GetFTPProxyType();
    // The range is tested before the cast so that a stray number in the settings cannot become an
    // undefined kind: 6 is still converted, 7 and -1 become None.
    o.Proxy.Kind = kind >= 0 && kind <= 6 ? static_cast<TFtpProxyKind>(kind) : TFtpProxyKind::None;
  }
  o.CaFile = FCaFile;
  return o;
}

std::vector<std::string> TTMDistribution::RenderPage(const std::vector<ITMTask*>& tasks,
                                                     const std::string& title) const {
  std::vector<std::string> lines;
  TTaskToHTML page(&FSettings.GetTaskColumnList());
  page.Render(lines, tasks, title);
  return lines;
}

std::string TTMDistribution::WriteAttachment(const std::vector<ITMTask*>& tasks) {
  try {
    TTempFile file(".csv");
    // A file that could not be written still goes with the message, as it is.
    ExportTasksToFile(tasks, file.Path());
    // Release() empties the guard's path, so its destructor leaves the file on disk for the queue,
    // which reads it only after this method has returned.
    return file.Release();
  } catch (const std::exception&) {
    return "";  // no temporary folder: the message goes without attachment
  }
}

std::optional<TTMDistribution::TToDoList> TTMDistribution::OpenToDoList(ITMResource& resource,
                                                                       ITMAssignmentManager& assignments) const {
  TToDoList list;
  assignments.GetTasksOfResource(&resource, list.Tasks, true);
  if (list.Tasks.empty()) {
    ReportNothingToSend(resource);
    return std::nullopt;
  }
  // Sorting comes before rendering because the page follows the order of this vector; the mail's
  // CSV attachment is later written from the same vector and so lists the tasks in the same order.
  SortToDoList(list.Tasks);
  list.Title = ToDoListTitle(resource);
  list.Page = RenderPage(list.Tasks, list.Title);
  return list;
}

void TTMDistribution::SendToDoListsByEMail(const std::vector<ITMResource*>& resources,
                                           ITMResourceManager& resourceManager) {
  if (RefuseWhileBusy()) return;
  const TBusyScope busy(FBusy);
  ITMAssignmentManager& assignments = *resourceManager.GetKernel()->GetAssignmentManager();
  for (ITMResource* resource : resources) {
    const auto list = OpenToDoList(*resource, assignments);
    if (list)
      QueueEMail(kHtml, resource->GetEMail(), WriteAttachment(list->Tasks), list->Page, list->Title,
                 resource->GetName());
  }
  SendQueuedEMails();
}

void TTMDistribution::SendTasksToResources(const std::vector<ITMTask*>& selected, ITMAssignmentManager& assignments) {
  if (RefuseWhileBusy()) return;
  const TBusyScope busy(FBusy);
  std::vector<ITMResource*> resources;
  assignments.GetResourcesOfTasks(selected, resources);
  const std::unordered_set<const ITMTask*> chosen(selected.begin(), selected.end());
  for (ITMResource* resource : resources) {
    std::vector<ITMTask*> tasks;
    assignments.GetTasksOfResource(resource, tasks, false);
    std::erase_if(tasks, [&](ITMTask* t) { return !chosen.count(t); });
    if (tasks.empty()) continue;
    const std::string title = PlTr("TTMDistribution", "Tasks Info");
    const std::vector<std::string> page = RenderPage(tasks, title);
    QueueEMail(kHtml, resource->GetEMail(), WriteAttachment(tasks), page, title, resource->GetName());
  }
  SendQueuedEMails();
}

void TTMDistribution::PublishToDoListsByFTP(const std::vector<ITMResource*>& resources,
                                            ITMResourceManager& resourceManager) {
  if (RefuseWhileBusy()) return;
  const TBusyScope busy(FBusy);
  ITMAssignmentManager& assignments = *resourceManager.GetKernel()->GetAssignmentManager();
  const TFtpOptions options = FtpOptions();
  for (ITMResource* resource : resources) {
    const auto list = OpenToDoList(*resource, assignments);
    if (!list) continue;
    std::string local;
    try {
      TTempFile file(".html");
      std::ofstream out(file.Path(), std::ios::binary | std::ios::trunc);
      for (const std::string& line : list->Page) out << line << "\r\n";
      out.close();
      if (!out) throw std::runtime_error(PlTrArgs(PlTr("TTMDistribution", "Cannot write the temporary page %1"), {file.Path()}));
      local = file.Release();
    } catch (const std::exception& e) {
      Prompt::Error(e.what());
      continue;
    }
    const std::string remote = RemoteNames::ForResource(resource->GetName(), resource->GetToDoFileName());
    QueueUpload(local, remote, resource->GetName());
    if (options.SendNotify) {
      QueueEMail("", resource->GetEMail(), "",
                 {PlTr("TTMDistribution", "Click to link below for view your new to do list:"),
                  RemoteNames::Link(options.HTTPAdress, UrlPathSegment(remote))},
                 PlTrArgs(PlTr("TTMDistribution", "To Do List for '%1' has been updated"), {resource->GetName()}),
                 resource->GetName());
    }
  }
  PutQueuedFiles();
  if (options.SendNotify) SendQueuedEMails();
}
