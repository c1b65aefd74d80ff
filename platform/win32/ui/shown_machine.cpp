#include "shown_machine.h"

#include "Forms.h"
#include "system_machine.h"

Machine& ShownMachine(TComponent* owner)
{
    for (TComponent* component = owner; component; component = component->Owner())
        if (auto* application = dynamic_cast<TApplication*>(component))
            if (Machine* given = application->GivenMachine())
                return *given;
    return SystemMachine::Instance();
}
