/*
 * Logs one fixed line when OnClicker runs, which reflection registers by name.
 */
#include "menu/test_script.hpp"

#include "platform/log.hpp"

namespace qf {

void TestScript::OnClicker() { log::info("click work"); }

void TestScript::reflect(TypeBuilder<TestScript>& t) { t.op("OnClicker", &TestScript::OnClicker); }

}  // namespace qf
