Sub A
  x = "#" ' é
End Sub
