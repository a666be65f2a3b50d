Sub Evaluate_OnLoad
  Document.Write "DROP TABLE"
End Sub