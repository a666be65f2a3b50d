' create
Sub Evaluate_OnLoad
End Sub
' a single # stays
##
not read
