// Five registration functions with empty bodies: calling them registers no class.
void RegisterListViewClass(){}
void RegisterTreeViewClass(){}
void RegisterTabClass(){}
void RegisterToolTipClass(){}
void RegisterDateTimeClass(){}
