#include "frmDetails.h"

void frmDetails::Command1_Click()
{
}
