Sub Evaluate_OnLoad
  Document.Write "CREATE TABLE"
End Sub