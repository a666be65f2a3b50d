' Check Constraint and Not Null Constraint, Search Condition: the condition
' the constraint's kind describes.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Owner, Name, Child, Text
    Set Owner = Obj.Owner
    Name = ""
    If Not Owner Is Nothing Then Name = OraIdent(Owner.Name, Options, Context)
    Select Case GlobalNamespacePropText(Obj, "Type")
        Case "Expression"
            Text = ""
            For Each Child In Obj.Children("Table Based Expression")
                Text = Text & GlobalNamespacePropText(Child, "SQL DDL")
            Next
            Document.Write Text
        Case "Script"
            Document.Write "Overwrite this script to do something else..."
        Case "MinMax"
            If GlobalNamespacePropText(Obj, "Min Value") <> "" Then
                Document.Write Name & " " & GlobalNamespacePropText(Obj, "Min Condition") & " " & Obj.Property("Min Value").AsString
                If GlobalNamespacePropText(Obj, "Max Value") <> "" Then Document.Write " AND " & Name & " " & GlobalNamespacePropText(Obj, "Max Condition") & " " & Obj.Property("Max Value").AsString
            ElseIf GlobalNamespacePropText(Obj, "Max Value") <> "" Then
                Document.Write Name & " " & GlobalNamespacePropText(Obj, "Max Condition") & " " & Obj.Property("Max Value").AsString
            End If
        Case "ValidValues"
            If Not OraRef(Obj, "Valid Values") Is Nothing Then Document.Write Name & " " & Obj.Property("Valid Values").AsObject.CreateStatement
        Case "NotNull"
            Document.Write Name & " IS NOT NULL"
    End Select
End Sub

' The name as an identifier: in double quotes, a quote inside doubled, when
' the options ask for quoted names, the name needs them or it is LEVEL.
Function OraIdent(Name, Options, Context)
    If GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or InStr(Name, """") > 0 Or UCase(Name) = "LEVEL" Then
        OraIdent = """" & Replace(Name, """", """""") & """"
    Else
        OraIdent = Name
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function OraRef(Obj, PropName)
    Set OraRef = Nothing
    If Obj.HasProperty(PropName) Then Set OraRef = Obj.Property(PropName).AsObject
End Function
