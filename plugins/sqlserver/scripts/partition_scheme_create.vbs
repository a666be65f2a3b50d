' Partition Scheme, Create Script: CREATE PARTITION SCHEME over its function
' and its filegroups.
Sub Evaluate_OnLoad()
    Dim Context, Document, Options, Obj
    Set Context = CreateObject("TPX.ScriptContext")
    Set Document = Context.ScriptDocument
    Set Options = Context.Options
    Set Obj = Context.Object
    Dim Text, Item, Groups, Fn
    Set Fn = SqsRef(Obj, "Partition Function")
    If Fn Is Nothing Then Exit Sub
    Groups = ""
    If Obj.HasProperty("Filegroups") Then
        For Each Item In Obj.Property("Filegroups").AsVector
            If Groups <> "" Then Groups = Groups & ", "
            If IsObject(Item.AsObject) Then
                If Not Item.AsObject Is Nothing Then
                    Groups = Groups & vbCrLf & vbTab & vbTab & SqsGroupName(Item.AsObject.Name, Options, Context)
                Else
                    Groups = Groups & vbCrLf & vbTab & vbTab & SqsGroupName(Item.AsString, Options, Context)
                End If
            End If
        Next
    End If
    If Groups = "" Then Exit Sub
    Text = "CREATE PARTITION SCHEME " & SqsIdent(Obj.Name, Options, Context) & vbCrLf & vbTab & "AS PARTITION " & SqsIdent(Fn.Name, Options, Context) & vbCrLf & vbTab
    If GlobalNamespacePropBool(Obj, "All To", False) Then Text = Text & "ALL "
    Text = Text & "TO" & vbCrLf & vbTab & "(" & Groups & vbCrLf & vbTab & ")"
    Document.Write SqsHeader("---", "CREATE PARTITION SCHEME", Obj.Name, Options)
    Document.Write Text & Delim(Options)
End Sub

' A filegroup's name as an identifier; the default filegroup PRIMARY is a
' keyword and is always quoted.
Function SqsGroupName(Name, Options, Context)
    If UCase(Name) <> "PRIMARY" Then
        SqsGroupName = SqsIdent(Name, Options, Context)
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsGroupName = "[" & Name & "]"
    Else
        SqsGroupName = """" & Name & """"
    End If
End Function

' The name as an identifier: between the family's quotes (brackets when the
' options say so, else double quotes), the closing quote inside doubled, when
' the options ask for quoted names or the name needs them.
Function SqsIdent(Name, Options, Context)
    Dim Quote
    Quote = GlobalNamespaceOption(Options, "Quote Names") Or Context.NameShouldBeQuoted(Name) Or IsReservedWord(Name)
    If InStr(Name, "]") > 0 Or InStr(Name, """") > 0 Or InStr(Name, "[") > 0 Then Quote = True
    If Not Quote Then
        SqsIdent = Name
    ElseIf GlobalNamespaceOption(Options, "Use Bracket Quotes") Then
        SqsIdent = "[" & Replace(Name, "]", "]]") & "]"
    Else
        SqsIdent = """" & Replace(Name, """", """""") & """"
    End If
End Function

' Three header lines when headers are generated.
Function SqsHeader(Dashes, Label, Name, Options)
    SqsHeader = ""
    If GlobalNamespaceOption(Options, "Generate Headers") Then
        SqsHeader = Dashes & vbCrLf & Dashes & " " & Label & ": " & CommentText(Name) & vbCrLf & Dashes & vbCrLf
    End If
End Function

' The object a reference property names; Nothing when it names none.
Function SqsRef(Obj, PropName)
    Set SqsRef = Nothing
    If Obj.HasProperty(PropName) Then Set SqsRef = Obj.Property(PropName).AsObject
End Function
