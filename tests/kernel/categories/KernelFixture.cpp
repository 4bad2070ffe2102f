/*
 * Builds categories, tasks and resources in a test kernel and turns names and assignments into
 * plain strings that tests can compare. One recorder can listen to the categories, resources,
 * assignments, filter and kernel together. It hears nothing until Record is called, so a test can
 * prepare its data first and then record only the changes it is about.
 */
#include "KernelFixture.h"

// A missing side becomes "-", so a task "T" without a resource reads "T/-".
std::string TRecordingListener::Describe(ITMAssignment* a) {
  const std::string task = a->GetTask() ? a->GetTask()->GetName() : "-";
  const std::string resource = a->GetResource() ? a->GetResource()->GetName() : "-";
  return task + "/" + resource;
}

TKernelFixture::TKernelFixture() = default;

// Undoes Record source by source, and also runs for tests that never called it. A source added
// there needs its removal here.
TKernelFixture::~TKernelFixture() {
  Categories().RemoveListener(&FRecorder);
  Resources().RemoveListener(&FRecorder);
  Assignments().RemoveListener(&FRecorder);
  if (FKernel.GetFilter()) FKernel.GetFilter()->RemoveListener(&FRecorder);
  FKernel.RemoveListener(&FRecorder);
}

ITMCategory* TKernelFixture::AddCategory(ITMCategory* parent, const std::string& name) {
  ITMCategory* c = parent->AddChild();
  c->SetName(name);
  return c;
}

ITMTask* TKernelFixture::AddTask(const std::string& name, ITMCategory* category, bool completed) {
  ITMTask* t = Tasks().AddTask();
  t->SetName(name);
  t->SetCategory(category);
  if (completed) t->SetCompleted(true);
  return t;
}

ITMResource* TKernelFixture::AddResource(const std::string& name, const std::string& department) {
  ITMResource* r = Resources().AddResource();
  r->SetName(name);
  r->SetDepartment(department);
  return r;
}

std::string TKernelFixture::ChildNames(const ITMCategory* parent) {
  std::string text;
  for (int i = 0; i < parent->GetChildCount(); ++i) {
    if (i) text += ",";
    text += parent->GetChild(i)->GetName();
  }
  return text;
}

std::vector<std::string> TKernelFixture::TaskNames() {
  std::vector<std::string> names;
  for (int i = 0; i < Tasks().GetCount(); ++i) names.push_back(Tasks().GetItem(i)->GetName());
  return names;
}

void TKernelFixture::Record() {
  Categories().AddListener(&FRecorder);
  Resources().AddListener(&FRecorder);
  Assignments().AddListener(&FRecorder);
  FKernel.GetFilter()->AddListener(&FRecorder);
  FKernel.AddListener(&FRecorder);
}
